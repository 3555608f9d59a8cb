#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Base/AdsManagement/AdEvent.h"
#include "Base/AdsManagement/AdType.h"
#include "Base/AdsManagement/GameState.h"
#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

class IIntegrationsDataProvider;

namespace AdsManagement {

class AdSettings;
class AdsAnalyticsMediator;
class AdsModuleBase;

// The game's one entry to advertisements: it makes the banner, interstitial and rewarded modules,
// shows or hides the banner and shows interstitials on the entries of the menu, playing and win
// states (game-state sets, level gates, cooldown), shows rewarded advertisements with a reward
// callback, and reports every advertisement event to the advertisement analytics.
class AdsManager final {
public:
    static constexpr const char* AdPlacementMenu = "enter_menu";
    static constexpr const char* AdPlacementLevelStart = "level_start";
    static constexpr const char* AdPlacementLevelFinish = "level_finish";
    static constexpr const char* ResultWatch = "watched";
    static constexpr const char* ResultWatchClicked = "clicked";
    static constexpr const char* ResultWatchCancel = "canceled";

    using Inject =
        Engine::Deps<AdsAnalyticsMediator&, std::shared_ptr<const AdSettings>, IIntegrationsDataProvider&>;

    AdsManager(AdsAnalyticsMediator& adsAnalyticsMediator, std::shared_ptr<const AdSettings> adSettings,
               IIntegrationsDataProvider& integrationsDataProvider);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Makes, wires and loads the modules; called once, by the ads start-up, after consent.
    void Initialize();
    // On entering the menu (Meta), playing (Play) and win (Reward) states; the flag says whether a
    // level has been won or lost since the application started.
    void TryShowAdsOnGameStateChange(GameState gameState, bool firstLevelForSessionPlayed);
    // Shows a rewarded advertisement for the placement when one is ready; callback runs once, when
    // the reward is granted. With none ready nothing is shown and the callback is dropped.
    void ShowRewarded(const std::string& placement, std::function<void()> callback);
    // Whether the rewarded module has an advertisement ready (no rule, no analytics). False until
    // Initialize has made the modules.
    bool IsRewardedAvailable();

    // Banner, interstitial and rewarded, once Initialize has run.
    const std::vector<std::unique_ptr<AdsModuleBase>>& AdsModules() const { return _adsModules; }

private:
    void InitializeEventProcessor(AdsModuleBase& module);
    void ProcessAdEvent(AdType adType, const AdEvent& adEvent);
    void ProcessBannerLoadedAdEvent(AdsModuleBase* module);
    void ShowHideBanner(AdsModuleBase& module);
    void SetBannerVisibility(bool isBannerShouldBeShown);
    bool IsAdAvailableLogically(AdType adType);
    bool IsAdReady(AdType adType) const;
    bool IsAdAvailable(const std::string& placement, AdType adType);
    void ShowInterstitial(const std::string& placement);
    AdsModuleBase* FindModule(AdType adType) const;

    std::function<void()> _rewardReceivedCallback;
    AdsAnalyticsMediator& _adsAnalyticsMediator;
    std::shared_ptr<const AdSettings> _adSettings;
    IIntegrationsDataProvider& _integrationsDataProvider;
    std::vector<std::unique_ptr<AdsModuleBase>> _adsModules;
    bool _isBannerShouldBeShown = false;
    // The lowest finite float, so the cooldown never holds back the first interstitial of a run.
    float _lastTimeAdWatched = std::numeric_limits<float>::lowest();
    // Every subscription the manager makes; they last for the whole run.
    Engine::Rx::CompositeDisposable _subscriptions;
};

}  // namespace AdsManagement
