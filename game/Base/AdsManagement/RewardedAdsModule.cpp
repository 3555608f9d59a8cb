/*
 * Runs rewarded ads around one flag, wasWatched. Show clears it, the reward callback sets it, and
 * the close handler reads it to tell a cancelled showing from a watched one, after asking for the
 * next ad.
 */
#include "Base/AdsManagement/RewardedAdsModule.h"

#include "core/Time.h"
#include "services/IAdNetwork.h"

RewardedAdsModule::RewardedAdsModule(std::shared_ptr<const AdsManagement::AdSettings> adSettings)
    : AdsModuleBase(std::move(adSettings)) {
    InitializeModule();
}

void RewardedAdsModule::InitializeModule() {
    auto& callbacks = Network().Rewarded;
    SubscribeFullscreen(callbacks);
    Subscribe(callbacks.RewardReceived,
              [this](const std::string& id, const Engine::AdReward& reward, const Engine::AdInfo& info) {
                  AdRewardReceived(id, reward, info);
              });
}

void RewardedAdsModule::Load() {
    isAvailable = false;
    Network().LoadRewardedAd(AdId());
}

void RewardedAdsModule::Show(const std::string& placement) {
    wasClicked = false;
    // Must precede the show: a flag left over from the last reward would keep a cancelled showing
    // from being reported.
    wasWatched = false;
    const std::string adId = AdId();
    Network().ShowRewardedAd(adId, placement, "");
    Emit(AdActionResult::Show, adId, placement);
}

void RewardedAdsModule::AdHidden(const std::string& adUnitId, const Engine::AdInfo& adInfo) {
    Engine::Time::SetTimeScale(1.f);
    Load();
    // A revenue report counts as watched too, so such a close reports nothing.
    if (!wasWatched) Emit(AdActionResult::Cancelled, adUnitId, adInfo.Placement);
}

void RewardedAdsModule::AdRewardReceived(const std::string& adUnitId, const Engine::AdReward& /*reward*/,
                                         const Engine::AdInfo& adInfo) {
    // Raised before the report, so the flag already holds while listeners handle the reward.
    wasWatched = true;
    Emit(AdActionResult::RewardReceived, adUnitId, adInfo.Placement);
}
