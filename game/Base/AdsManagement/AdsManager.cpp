/*
 * Connects the game's state changes and reward requests with the advertisement modules, and the
 * modules' events with analytics. Initialize must run first, because until then FindModule returns
 * null and nothing can be shown. A request passes the level and cooldown rules, then the readiness
 * check, and then reaches a module's Show; results come back through the event streams to
 * ProcessAdEvent. Two pieces of state link these paths: the time of the last watched
 * advertisement, which holds back interstitials, and the wanted banner visibility, which is
 * applied again at each banner load.
 */
#include "Base/AdsManagement/AdsManager.h"

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AdsManagement/AdsAnalyticsMediator.h"
#include "Base/AdsManagement/AdsModuleBase.h"
#include "Base/AdsManagement/BannerAdsModule.h"
#include "Base/AdsManagement/GameStateExtensions.h"
#include "Base/AdsManagement/InterstitialAdsModule.h"
#include "Base/AdsManagement/RewardedAdsModule.h"
#include "Base/IIntegrationsDataProvider.h"
#include "core/Time.h"

namespace AdsManagement {

AdsManager::AdsManager(AdsAnalyticsMediator& adsAnalyticsMediator,
                       std::shared_ptr<const AdSettings> adSettings,
                       IIntegrationsDataProvider& integrationsDataProvider)
    : _adsAnalyticsMediator(adsAnalyticsMediator),
      _adSettings(std::move(adSettings)),
      _integrationsDataProvider(integrationsDataProvider) {}

// The subscriptions end before the modules they listen to.
AdsManager::~AdsManager() {
    _subscriptions.Dispose();
}

void AdsManager::Initialize() {
    _adsModules.push_back(std::make_unique<Modules::BannerAdsModule>(_adSettings));
    _adsModules.push_back(std::make_unique<InterstitialAdsModule>(_adSettings));
    _adsModules.push_back(std::make_unique<RewardedAdsModule>(_adSettings));
    for (auto& module : _adsModules) {
        // Subscribing comes before Load, so that an event emitted during the load already has its
        // listener.
        InitializeEventProcessor(*module);
        module->Load();
    }
}

// Chooses which events of a module matter. A banner's load applies the wanted visibility and its
// revenue is reported, while its other events are ignored; the other formats pass everything on.
// The captured module reference stays valid when the list grows, because the list holds pointers
// to the modules.
void AdsManager::InitializeEventProcessor(AdsModuleBase& module) {
    const AdType adType = module.AdType();
    auto events = module.EventsEmitter().AsObservable();
    if (adType == AdType::Banner) {
        _subscriptions.Add(events.Where([](const AdEvent& e) { return e.result == AdActionResult::Loaded; })
                               .Subscribe([this, &module] { ProcessBannerLoadedAdEvent(&module); }));
        _subscriptions.Add(
            events.Where([](const AdEvent& e) { return e.result == AdActionResult::RevenuePaid; })
                .Subscribe([this, adType](const AdEvent& e) { ProcessAdEvent(adType, e); }));
        return;
    }
    _subscriptions.Add(events.Subscribe([this, adType](const AdEvent& e) { ProcessAdEvent(adType, e); }));
}

void AdsManager::ProcessAdEvent(AdType adType, const AdEvent& adEvent) {
    switch (adEvent.result) {
        case AdActionResult::Show:
            _adsAnalyticsMediator.ProcessStartedEvent(adType, adEvent.placement);
            break;
        case AdActionResult::Clicked:
            _adsAnalyticsMediator.ProcessWatchEvent(adType, adEvent.placement, ResultWatchClicked);
            break;
        case AdActionResult::Watched:
            // Starts the interstitial cooldown. A granted reward does the same below, so a
            // rewarded advertisement also postpones the next interstitial.
            _lastTimeAdWatched = Engine::Time::RealtimeSinceStartup();
            _adsAnalyticsMediator.ProcessWatchEvent(adType, adEvent.placement, ResultWatch);
            break;
        case AdActionResult::RevenuePaid:
            _adsAnalyticsMediator.ProcessRevenueEvent(adEvent.message);
            break;
        case AdActionResult::Cancelled:
            _adsAnalyticsMediator.ProcessWatchEvent(adType, adEvent.placement, ResultWatchCancel);
            break;
        case AdActionResult::RewardReceived: {
            _lastTimeAdWatched = Engine::Time::RealtimeSinceStartup();
            _adsAnalyticsMediator.ProcessWatchEvent(adType, adEvent.placement, ResultWatch);
            // Cleared before it runs, so a callback that asks for the next advertisement keeps its own.
            auto callback = std::move(_rewardReceivedCallback);
            // A moved-from std::function may still hold something, so it is emptied explicitly.
            _rewardReceivedCallback = nullptr;
            if (callback) callback();
            break;
        }
        case AdActionResult::Loaded:
        case AdActionResult::Error:
            break;
    }
}

void AdsManager::TryShowAdsOnGameStateChange(GameState gameState, bool firstLevelForSessionPlayed) {
    // The banner is touched only when its wanted state has to change: moving between two states
    // that both show it makes no new call, and leaving them hides it once.
    if (!GameStateExtensions::Has(_adSettings->GameStateForBanner(), gameState)) {
        if (_isBannerShouldBeShown) SetBannerVisibility(false);
    } else if (!_isBannerShouldBeShown) {
        // Readiness is asked only once the level gate passes.
        SetBannerVisibility(IsAdAvailableLogically(AdType::Banner) && IsAdReady(AdType::Banner));
    }

    if (!firstLevelForSessionPlayed ||
        !GameStateExtensions::Has(_adSettings->GameStateForInterstitial(), gameState))
        return;
    const std::string placement = GameStateExtensions::ToAdPlacement(gameState);
    // The check also reports availability to analytics, so it comes after the state and session
    // conditions; otherwise states that show no interstitial would send events too.
    if (IsAdAvailable(placement, AdType::Interstitial)) ShowInterstitial(placement);
}

void AdsManager::SetBannerVisibility(bool isBannerShouldBeShown) {
    // The flag is stored before the module is called, because ShowHideBanner reads it, both now
    // and when a banner loads later.
    _isBannerShouldBeShown = isBannerShouldBeShown;
    ProcessBannerLoadedAdEvent(FindModule(AdType::Banner));
}

void AdsManager::ProcessBannerLoadedAdEvent(AdsModuleBase* module) {
    if (module) ShowHideBanner(*module);
}

void AdsManager::ShowHideBanner(AdsModuleBase& module) {
    if (_isBannerShouldBeShown) {
        module.Show("");
    } else if (auto* banner = dynamic_cast<Modules::BannerAdsModule*>(&module)) {
        // Hide belongs to the banner module and not to the base class, hence the cast.
        banner->Hide();
    }
}

// Applies the game's own rules without asking whether an advertisement is loaded. With a first
// level of 3, stored index 2 is refused and 3 passes. The interstitial cooldown is strict: last
// watched at 100 s with a delay of 30 s, the next may show only after 130 s.
bool AdsManager::IsAdAvailableLogically(AdType adType) {
    switch (adType) {
        case AdType::Banner:
            return _integrationsDataProvider.GetRawLevelNumber() >= _adSettings->BannerShowFromLevel();
        case AdType::Interstitial:
            return _integrationsDataProvider.GetRawLevelNumber() >= _adSettings->InterShowFromLevel() &&
                   Engine::Time::RealtimeSinceStartup() >
                       _lastTimeAdWatched + _adSettings->DelayBetweenInterstitials();
        case AdType::Rewarded:
            return true;
    }
    return false;
}

bool AdsManager::IsAdReady(AdType adType) const {
    const AdsModuleBase* module = FindModule(adType);
    return module && module->IsAvailable();
}

bool AdsManager::IsAdAvailable(const std::string& placement, AdType adType) {
    // A request refused by the rules returns here and leaves no availability event; analytics
    // hears only of requests that depended on readiness.
    if (!IsAdAvailableLogically(adType)) return false;
    const bool available = IsAdReady(adType);
    if (adType != AdType::Banner)
        _adsAnalyticsMediator.ProcessAvailabilityEvent(adType, placement, available);
    return available;
}

void AdsManager::ShowInterstitial(const std::string& placement) {
    if (AdsModuleBase* module = FindModule(AdType::Interstitial)) module->Show(placement);
}

void AdsManager::ShowRewarded(const std::string& placement, std::function<void()> callback) {
    if (!IsAdAvailable(placement, AdType::Rewarded)) return;
    // Stored before Show, so that a reward reported during that call already finds it. It replaces
    // a callback still waiting from an earlier request.
    _rewardReceivedCallback = std::move(callback);
    // No null check is needed: IsAdAvailable returned true, which requires that the module was
    // found.
    FindModule(AdType::Rewarded)->Show(placement);
}

bool AdsManager::IsRewardedAvailable() {
    return IsAdReady(AdType::Rewarded);
}

AdsModuleBase* AdsManager::FindModule(AdType adType) const {
    for (const auto& module : _adsModules)
        if (module->AdType() == adType) return module.get();
    return nullptr;
}

}  // namespace AdsManagement
