/*
 * Shows a rewarded advertisement for each skin request and, once the reward is granted, fires the
 * matching own command, which Shop handles. Rewarder never learns which skin is meant; it passes
 * on only the placement.
 */
#include "Skins/Rewarder.h"

#include "Base/AdsManagement/AdsManager.h"
#include "Common/Commands.h"
#include "di/SignalBus.h"

namespace Skins {

Rewarder::Rewarder(Engine::SignalBus& signalBus, AdsManagement::AdsManager& adsManager)
    : _signalBus(signalBus), _adsManager(adsManager) {}

void Rewarder::Initialize() {
    _signalBus.GetStream<Common::Commands::RequestSelectedSkin>()
        .Subscribe([this](const Common::Commands::RequestSelectedSkin& command) {
            ShowRewardableForSelectedSkin(command.Placement());
        })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Commands::RequestRandomSkin>()
        .Subscribe([this](const Common::Commands::RequestRandomSkin& command) {
            ShowRewardableForRandomSkin(command.Placement());
        })
        .AddTo(_compositeDisposable);
}

// Stops new requests only. An advertisement already requested can still fire its reward, because
// its callback does not use this object.
void Rewarder::Dispose() {
    _compositeDisposable.Dispose();
}

// The reward may come long after the request; the callback needs nothing but the bus.
void Rewarder::ShowRewardableForSelectedSkin(const std::string& placement) {
    Engine::SignalBus* bus = &_signalBus;
    _adsManager.ShowRewarded(placement, [bus] { bus->Fire<Common::Commands::OwnSelectedSkinAsAdsReward>(); });
}

// The skin is not drawn here but in Shop when the reward arrives; with no unlocked skin at that
// moment, the reward owns nothing.
void Rewarder::ShowRewardableForRandomSkin(const std::string& placement) {
    Engine::SignalBus* bus = &_signalBus;
    _adsManager.ShowRewarded(placement, [bus] { bus->Fire<Common::Commands::OwnRandomSkinAsAdsReward>(); });
}

}  // namespace Skins
