/*
 * Holds one process-wide attribution service, creating LocalAttribution whenever Service() finds
 * the slot empty: at first use, after Reset, or after SetService with null. A reference taken from
 * Service() does not keep the service alive when it is replaced.
 */
#include "services/Attribution.h"

#include "services/LocalAttribution.h"

namespace Engine {

namespace {
std::shared_ptr<IAttributionService>& Current() {
    static std::shared_ptr<IAttributionService> service;
    return service;
}
}  // namespace

IAttributionService& Attribution::Service() {
    auto& service = Current();
    if (!service) service = std::make_shared<LocalAttribution>();
    return *service;
}

void Attribution::SetService(std::shared_ptr<IAttributionService> service) {
    Current() = std::move(service);
}

void Attribution::Reset() {
    Current().reset();
}

std::string_view ToString(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::ApplovinMax:
            return "applovin_max";
        case MediationNetwork::GoogleAdMob:
            return "google_admob";
        case MediationNetwork::IronSource:
            return "ironsource";
        case MediationNetwork::Custom:
            return "custom";
    }
    // For a value outside the enumerators, such as one made by a cast.
    return "unknown";
}

}  // namespace Engine
