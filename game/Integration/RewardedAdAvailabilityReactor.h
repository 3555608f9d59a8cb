#pragma once

#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class SignalBus;
}
namespace AdsManagement {
class AdsManager;
}

namespace Integration {

// Answers every Commands::CheckRewardedAdAvailability with Signals::RewardedAdAvailable, inside the
// firing, so the screen that asked has its answer when its fire returns.
class RewardedAdAvailabilityReactor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject = Engine::Deps<AdsManagement::AdsManager&, Engine::SignalBus&>;

    RewardedAdAvailabilityReactor(AdsManagement::AdsManager& adsManager, Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

private:
    AdsManagement::AdsManager& _adsManager;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::SignalBus& _signalBus;
};

}  // namespace Integration
