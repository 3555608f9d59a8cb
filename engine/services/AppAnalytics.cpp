/*
 * Holds one process-wide analytics service in a function-local static, creating LocalAppAnalytics
 * whenever Service() finds it empty: at first use, after Reset, or after SetService with null.
 */
#include "services/AppAnalytics.h"

#include "services/LocalAppAnalytics.h"

namespace Engine {

namespace {
std::shared_ptr<IAppAnalyticsService>& Current() {
    static std::shared_ptr<IAppAnalyticsService> service;
    return service;
}
}  // namespace

IAppAnalyticsService& AppAnalytics::Service() {
    auto& service = Current();
    if (!service) service = std::make_shared<LocalAppAnalytics>();
    return *service;
}

std::shared_ptr<IAppAnalyticsService> AppAnalytics::SharedService() {
    // Fills an empty slot first, so the pointer returned is never null.
    Service();
    return Current();
}

void AppAnalytics::SetService(std::shared_ptr<IAppAnalyticsService> service) {
    Current() = std::move(service);
}

void AppAnalytics::Reset() {
    Current().reset();
}

}  // namespace Engine
