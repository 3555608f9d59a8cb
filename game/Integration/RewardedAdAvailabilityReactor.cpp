/*
 * Subscribes in Initialize and, for each availability command, asks the ads manager anew and fires
 * the answer on the same bus. Nothing is cached between commands.
 */
#include "Integration/RewardedAdAvailabilityReactor.h"

#include "Base/AdsManagement/AdsManager.h"
#include "Common/Commands.h"
#include "Common/Signals.h"
#include "di/SignalBus.h"

namespace Integration {

RewardedAdAvailabilityReactor::RewardedAdAvailabilityReactor(AdsManagement::AdsManager& adsManager,
                                                             Engine::SignalBus& signalBus)
    : _adsManager(adsManager), _signalBus(signalBus) {}

void RewardedAdAvailabilityReactor::Initialize() {
    // The handler captures this, so Dispose must end the subscription before the reactor is
    // destroyed.
    _compositeDisposable.Add(
        _signalBus.GetStream<Common::Commands::CheckRewardedAdAvailability>().Subscribe([this] {
            _signalBus.Fire(Common::Signals::RewardedAdAvailable(_adsManager.IsRewardedAvailable()));
        }));
}

void RewardedAdAvailabilityReactor::Dispose() {
    _compositeDisposable.Dispose();
}

}  // namespace Integration
