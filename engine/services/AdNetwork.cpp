/*
 * Hands out one shared ad service, building the embedded network and its overlay on the first
 * request when none is installed. Installing a service drops the overlay; after a reset the next
 * request builds a new pair.
 */
#include "services/AdNetwork.h"

#include "services/LocalAdNetwork.h"
#include "services/LocalAdNetworkSettings.h"
#include "services/LocalAdOverlay.h"

namespace Engine {
namespace {

struct Current {
    std::shared_ptr<IAdNetwork> service;
    // Draws the embedded network; none for an installed service.
    std::unique_ptr<LocalAdOverlay> overlay;
};

Current& State() {
    static Current current;
    return current;
}

}  // namespace

std::shared_ptr<IAdNetwork> AdNetwork::Shared() {
    Current& current = State();
    if (!current.service) {
        auto local = std::make_shared<LocalAdNetwork>(LocalAdNetworkSettings::LoadOrDefault());
        current.overlay = std::make_unique<LocalAdOverlay>(*local);
        current.service = std::move(local);
    }
    return current.service;
}

IAdNetwork& AdNetwork::Service() {
    return *Shared();
}

void AdNetwork::SetService(std::shared_ptr<IAdNetwork> service) {
    Current& current = State();
    // The overlay was built on a reference to the local network, so it goes before the pointer
    // that may be the network's last owner.
    current.overlay.reset();
    current.service = std::move(service);
}

void AdNetwork::Reset() {
    SetService(nullptr);
}

}  // namespace Engine
