#pragma once

#include <string>

#include "Base/AdsManagement/GameState.h"
#include "services/AdNetworkTypes.h"

namespace AdsManagement {

// The designers' advertisement settings (asset "AdSettings"). Designers set the fields; the code
// reads them through the properties and never writes them.
class AdSettings final {
public:
    static constexpr const char* DefaultPath = "ads/AdSettings.json";

    // Makes the asset loadable (and readable inline in scene files). Safe to call more than once.
    static void Register();

    float DelayBetweenInterstitials() const { return delayBetweenInterstitials; }
    float DelayBetweenRewardedAnalyticsEvents() const { return delayBetweenRewardedAnalyticsEvents; }
    GameState GameStateForInterstitial() const { return gameStateForInterstitial; }
    GameState GameStateForBanner() const { return gameStateForBanner; }
    int BannerShowFromLevel() const { return bannerShowFromLevel; }
    int InterShowFromLevel() const { return interShowFromLevel; }
    const std::string& ApplovinSdkKey() const { return applovinSdkKey; }
    bool AgeRestricted() const { return ageRestricted; }
    bool DoNotSell() const { return doNotSell; }
    const std::string& InterstitialId() const { return interstitialId; }
    const std::string& RewardedId() const { return rewardedId; }
    const std::string& BannerId() const { return bannerId; }
    std::string EnableAdaptiveBanners() const { return enableAdaptiveBanners ? "true" : "false"; }
    std::string ForceBanners() const { return forceBanners ? "true" : "false"; }
    std::string ShouldStopAutoRefreshOnAdExpand() const {
        return shouldStopAutoRefreshOnAdExpand ? "true" : "false";
    }
    Engine::BannerPosition BannerPosition() const { return bannerPosition; }

    // Seconds of real time after the last watched advertisement before the next interstitial; also
    // the throttle delay of interstitial availability events.
    float delayBetweenInterstitials = 0.f;
    float delayBetweenRewardedAnalyticsEvents = 0.f;
    // The states whose entry may show an interstitial, and those that show the banner (empty: none).
    GameState gameStateForInterstitial = GameState(0);
    GameState gameStateForBanner = GameState(0);
    // The lowest stored level index ("level_index", 0-based) at which each is shown.
    int bannerShowFromLevel = 0;
    int interShowFromLevel = 0;
    std::string applovinSdkKey;
    bool ageRestricted = false;
    bool doNotSell = false;
    // Passed to the ad network as they are, also when empty.
    std::string interstitialId;
    std::string rewardedId;
    std::string bannerId;
    bool enableAdaptiveBanners = false;
    bool forceBanners = false;
    bool shouldStopAutoRefreshOnAdExpand = true;
    Engine::BannerPosition bannerPosition = Engine::BannerPosition::BottomCenter;
};

}  // namespace AdsManagement
