#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "services/IAdNetwork.h"
#include "services/LocalAdNetworkSettings.h"
#include "tasks/Task.h"

namespace Engine {

// The embedded ad network: it serves test advertisements that LocalAdOverlay draws over the game.
// Loads take the settings' latency and bring an advertisement at the fill rate; a shown
// advertisement pays the settings' revenue per impression; the rewarded one counts down before it
// grants its reward. Clicks and closes come from the overlay's buttons or from the scripting calls
// below, so tests drive it headless. Every callback is queued and delivered from the frame loop's
// update phase (the task scheduler) after its latency in real time; a listener that throws is
// logged and never stops the network.
class LocalAdNetwork final : public IAdNetwork {
public:
    static constexpr int ErrorNoFill = 204;
    static constexpr int ErrorNotStarted = -1000;
    static constexpr int ErrorNotReady = -1001;
    static constexpr int ErrorAnotherAdShowing = -1002;
    static constexpr int ErrorDisplayFailed = -1003;

    explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void SetVerboseLogging(bool enabled) override { _verbose = enabled; }
    void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    AdSdkConfiguration Configuration() const override;

    void SetIsAgeRestrictedUser(bool value) override { _ageRestricted = value; }
    void SetDoNotSell(bool value) override { _doNotSell = value; }
    void SetHasUserConsent(bool value) override { _hasUserConsent = value; }

    bool IsTablet() const override { return _settings.tablet; }
    AdUserSegment UserSegment() const override { return {}; }
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

    // Scripting (tests, and the overlay's buttons).
    // The next loads of the format bring an advertisement (true) or none (false), in this order,
    // before the fill rate decides again.
    void ScriptLoads(AdFormat format, std::vector<bool> filled);
    // The next show of the format fails to display; the loaded advertisement is used up.
    void FailNextShow(AdFormat format);
    // A tap on the advertisement on screen: the full-screen one of that format, or for banners the
    // first banner shown. False when there is none.
    bool Click(AdFormat format);
    bool ClickBanner(const std::string& adUnitId);
    // Closes the full-screen advertisement of that format; false when none is on screen.
    bool Close(AdFormat format);
    void HideMediationDebugger();

    // What the overlay draws.
    struct FullscreenAd {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        AdInfo info;
        int countdown = 0;  // seconds left before the reward (rewarded only)
        bool rewardGranted = false;
        long serial = 0;
    };
    struct BannerAd {
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        float width = 320.f;
        Color backgroundColor = Color::White();
        std::vector<std::pair<std::string, std::string>> extraParameters;
        bool created = false;
        bool visible = false;
        bool loading = false;
        bool loaded = false;
        AdInfo info;
        std::string lastError;
    };
    struct UnitStatus {
        AdFormat format = AdFormat::Banner;
        std::string adUnitId;
        std::string state;
        std::string lastError;  // "none" when nothing failed
    };
    const std::optional<FullscreenAd>& Showing() const { return _showing; }
    const std::vector<BannerAd>& Banners() const { return _banners; }
    const BannerAd* FindBanner(const std::string& adUnitId) const;
    // Every unit the game has used, banners first, then interstitials and rewarded advertisements.
    std::vector<UnitStatus> Units() const;
    bool IsMediationDebuggerShown() const { return _debuggerShown; }
    // Raised whenever something the overlay draws has changed.
    Event<> Changed;

    const LocalAdNetworkSettings& Settings() const { return _settings; }
    const std::string& SdkKey() const { return _sdkKey; }
    bool DoNotSell() const { return _doNotSell; }
    bool HasUserConsent() const { return _hasUserConsent; }

private:
    enum class Slot { Empty, Loading, Ready };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        Slot slot = Slot::Empty;
        AdInfo ad;
        long loadSerial = 0;
        std::string lastError;
    };
    struct BannerState {
        long generation = 0;
        long loadSerial = 0;
        bool impressionCounted = false;
    };

    Unit& UnitFor(AdFormat format, const std::string& adUnitId);
    const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    BannerAd& BannerFor(const std::string& adUnitId);
    std::size_t BannerIndex(const std::string& adUnitId) const;
    FullscreenCallbacks& CallbacksOf(AdFormat format);

    void LoadFullscreen(AdFormat format, const std::string& adUnitId);
    void ShowFullscreen(AdFormat format, const std::string& adUnitId, const std::string& placement);
    bool NextLoadFills(AdFormat format);
    AdInfo NewAd(AdFormat format, const std::string& adUnitId);
    double RevenueOf(AdFormat format) const;
    std::optional<AdErrorInfo> LoadError(AdFormat format);
    void CountBannerImpression(std::size_t index);
    void StartBannerLoad(std::size_t index);

    Task<> StartAfterLatency();
    Task<> LoadAfterLatency(AdFormat format, std::string adUnitId, long loadSerial);
    Task<> BannerLoadAfterLatency(std::string adUnitId, long generation, long loadSerial);
    Task<> BannerRefresh(std::string adUnitId, long generation, long loadSerial);
    Task<> Countdown(long serial);
    Task<> DeliverLater(float latency, std::string what, std::function<void()> call);

    void Keep(Task<> task);
    // Queues a callback after the callback latency.
    void Queue(std::string what, std::function<void()> call);
    // Runs a callback's listeners now (from the update phase); their errors are logged.
    void Deliver(const std::string& what, const std::function<void()>& call);
    void RaiseChanged();
    void Verbose(const std::string& line) const;

    LocalAdNetworkSettings _settings;
    std::mt19937 _random;
    std::string _sdkKey;
    bool _verbose = false;
    bool _ageRestricted = false;
    bool _doNotSell = false;
    bool _hasUserConsent = false;
    bool _starting = false;
    bool _initialized = false;
    bool _debuggerShown = false;

    std::vector<Unit> _units;
    std::vector<BannerAd> _banners;
    std::vector<BannerState> _bannerStates;
    std::optional<FullscreenAd> _showing;
    long _showSerial = 0;
    long _creatives = 0;
    std::array<std::deque<bool>, 3> _scriptedLoads;
    std::array<bool, 3> _failNextShow{};
    // Every waiting callback, load and countdown; none is ever cut off while it runs, each checks
    // after its wait whether it still applies.
    std::vector<Task<>> _tasks;
};

}  // namespace Engine
