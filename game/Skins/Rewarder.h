/*
 * Declares the bus-driven link between skin requests and the ads manager; other code reaches it
 * through commands, as its request methods are private.
 */
#pragma once

#include <string>

#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class SignalBus;
}

namespace AdsManagement {
class AdsManager;
}

namespace Skins {

// Turns the screens' skin requests into rewarded advertisements whose reward owns the skin.
class Rewarder final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<Engine::SignalBus&, AdsManagement::AdsManager&>;

    Rewarder(Engine::SignalBus& signalBus, AdsManagement::AdsManager& adsManager);

    void Initialize() override;
    void Dispose() override;

private:
    void ShowRewardableForSelectedSkin(const std::string& placement);
    void ShowRewardableForRandomSkin(const std::string& placement);

    // The bus must outlive this object and also any reward callback still pending, which holds a
    // pointer to it.
    Engine::SignalBus& _signalBus;
    AdsManagement::AdsManager& _adsManager;
    Engine::Rx::CompositeDisposable _compositeDisposable;
};

}  // namespace Skins
