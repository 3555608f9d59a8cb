/*
 * Simulates an ad network inside the process: loads, shows, rewards and banner refreshes run as
 * timed tasks driven by the settings, and outcomes can be scripted. A load task waits, then
 * settles its result through LoadError; a successful show moves the advertisement from its unit
 * into _showing, where Click, Close and Countdown find it. Units and banners may change while a
 * task waits, so tasks carry serial numbers and quit when theirs is stale. Callbacks leave through
 * Deliver, directly from a load or start task, or delayed through Queue.
 */
#include "services/LocalAdNetwork.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <fmt/format.h>

#include "core/Log.h"
#include "tasks/Tasks.h"

namespace Engine {
namespace {

// The enum values 0 to 2 index _scriptedLoads and _failNextShow, so both need a slot for each
// format.
std::size_t IndexOf(AdFormat format) {
    return std::size_t(format);
}

// Besides log lines, these words go into NetworkPlacement and CreativeIdentifier, so changing one
// changes what callbacks carry.
const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "advertisement";
}

const char* InfoFormat(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
    }
    return "UNKNOWN";
}

// A fixed seed repeats the same fill decisions for the same sequence of loads; 0 takes the clock
// instead.
std::uint32_t SeedOf(const LocalAdNetworkSettings& settings) {
    if (settings.seed != 0) return settings.seed;
    return std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

// SeedOf reads the member because the parameter has been moved from by then. This needs _settings
// to be declared ahead of _random, as members are initialised in declaration order.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : _settings(std::move(settings)), _random(SeedOf(_settings)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// Start.

void LocalAdNetwork::InitializeSdk() {
    if (_starting) {
        Log::Warning("LocalAdNetwork: already starting; the second start is ignored");
        return;
    }
    _starting = true;
    Keep(StartAfterLatency());
}

Task<> LocalAdNetwork::StartAfterLatency() {
    co_await Tasks::Delay(_settings.initializationLatency, true);
    // Cleared before the result is delivered, so a listener may call InitializeSdk again from its
    // callback.
    _starting = false;
    // Once true it stays true: a later start that is set to fail does not undo an earlier success.
    _initialized = _initialized || !_settings.failInitialization;
    const AdSdkConfiguration configuration = Configuration();
    if (_initialized) {
        Verbose(fmt::format("LocalAdNetwork: started, country {}", configuration.CountryCode));
    } else {
        Log::Warning("LocalAdNetwork: the start failed (its settings make it fail)");
    }
    RaiseChanged();
    Deliver("start result", [this, configuration] { SdkInitialized.Invoke(configuration); });
}

AdSdkConfiguration LocalAdNetwork::Configuration() const {
    AdSdkConfiguration configuration;
    configuration.IsSuccessfullyInitialized = _initialized;
    // Until a start has succeeded the country stays empty, even though the settings name one.
    if (_initialized) configuration.CountryCode = _settings.countryCode;
    return configuration;
}

void LocalAdNetwork::ShowMediationDebugger() {
    _debuggerShown = true;
    RaiseChanged();
}

void LocalAdNetwork::HideMediationDebugger() {
    // Hiding a debugger that is not shown raises no change notice.
    if (!_debuggerShown) return;
    _debuggerShown = false;
    RaiseChanged();
}

// Interstitial and rewarded advertisements.

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
    LoadFullscreen(AdFormat::Interstitial, adUnitId);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
    // FindUnit rather than UnitFor, so that asking about an unknown unit does not add an entry for
    // it.
    const Unit* unit = FindUnit(AdFormat::Interstitial, adUnitId);
    return unit && unit->slot == Slot::Ready;
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                      const std::string& /*customData*/) {
    ShowFullscreen(AdFormat::Interstitial, adUnitId, placement);
}

void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    LoadFullscreen(AdFormat::Rewarded, adUnitId);
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(AdFormat::Rewarded, adUnitId);
    return unit && unit->slot == Slot::Ready;
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                    const std::string& /*customData*/) {
    ShowFullscreen(AdFormat::Rewarded, adUnitId, placement);
}

// Starts a load or, for a unit that is already Ready, a task that reports the same advertisement
// again. Each accepted request takes a new loadSerial: of two requests on a Ready unit with
// serials 4 and 5, task 4 finds a newer serial and quits, so Loaded is raised once.
void LocalAdNetwork::LoadFullscreen(AdFormat format, const std::string& adUnitId) {
    Unit& unit = UnitFor(format, adUnitId);
    // A load under way answers for this request too; a loaded advertisement is reported again.
    if (unit.slot == Slot::Loading) return;
    if (unit.slot == Slot::Empty) unit.slot = Slot::Loading;
    Keep(LoadAfterLatency(format, adUnitId, ++unit.loadSerial));
    RaiseChanged();
}

// Ends a load after its wait. The id is taken by value because the coroutine may outlive the
// caller's argument, and the unit is looked up after the wait because its state may have changed
// meanwhile.
Task<> LocalAdNetwork::LoadAfterLatency(AdFormat format, std::string adUnitId, long loadSerial) {
    co_await Tasks::Delay(_settings.loadLatency, true);
    Unit& unit = UnitFor(format, adUnitId);
    if (unit.loadSerial != loadSerial) co_return;
    FullscreenCallbacks& callbacks = CallbacksOf(format);
    if (unit.slot == Slot::Ready) {
        // A copy, so the callback carries this advertisement even if a listener shows the unit or
        // loads it again.
        const AdInfo ad = unit.ad;
        Deliver(fmt::format("{} loaded", FormatName(format)),
                [&callbacks, adUnitId, ad] { callbacks.Loaded.Invoke(adUnitId, ad); });
        co_return;
    }
    if (unit.slot != Slot::Loading) co_return;  // shown or otherwise used meanwhile
    if (auto error = LoadError(format)) {
        // Back to Empty, so that the next request starts a new load.
        unit.slot = Slot::Empty;
        unit.lastError = error->Message;
        RaiseChanged();
        Verbose(fmt::format("LocalAdNetwork: {} load failed ({}): {}", FormatName(format), adUnitId,
                            error->Message));
        Deliver(fmt::format("{} load failed", FormatName(format)),
                [&callbacks, adUnitId, e = *error] { callbacks.LoadFailed.Invoke(adUnitId, e); });
        co_return;
    }
    // Set before Loaded is raised, so a listener can show the advertisement from within its
    // callback.
    unit.slot = Slot::Ready;
    unit.ad = NewAd(format, adUnitId);
    unit.lastError.clear();
    RaiseChanged();
    Verbose(fmt::format("LocalAdNetwork: {} loaded ({})", FormatName(format), adUnitId));
    const AdInfo ad = unit.ad;
    Deliver(fmt::format("{} loaded", FormatName(format)),
            [&callbacks, adUnitId, ad] { callbacks.Loaded.Invoke(adUnitId, ad); });
}

// Puts a loaded advertisement on screen, or refuses and queues DisplayFailed. A refusal leaves
// _showing untouched.
void LocalAdNetwork::ShowFullscreen(AdFormat format, const std::string& adUnitId,
                                    const std::string& placement) {
    Unit& unit = UnitFor(format, adUnitId);
    FullscreenCallbacks& callbacks = CallbacksOf(format);
    // With nothing loaded, an AdInfo is made just for the failure callback, which uses up a
    // creative number.
    AdInfo ad = unit.slot == Slot::Ready ? unit.ad : NewAd(format, adUnitId);
    ad.Placement = placement;

    std::optional<AdErrorInfo> error;
    // The order sets which error wins: a scripted failure comes before the other two. exchange
    // clears the flag as it reads it, so one call of FailNextShow affects one show.
    if (std::exchange(_failNextShow[IndexOf(format)], false)) {
        error = AdErrorInfo{ErrorDisplayFailed, "The advertisement failed to display",
                            "LocalAdNetwork: this show was scripted to fail"};
    } else if (_showing) {
        error = AdErrorInfo{ErrorAnotherAdShowing, "Another advertisement is on screen", ""};
    } else if (unit.slot != Slot::Ready) {
        error = AdErrorInfo{ErrorNotReady, "No advertisement is loaded for this unit", ""};
    }
    if (error) {
        // A scripted failure uses up the loaded advertisement, while a show refused because
        // another is on screen leaves it Ready for a later try.
        if (unit.slot == Slot::Ready && error->Code == ErrorDisplayFailed) unit.slot = Slot::Empty;
        unit.lastError = error->Message;
        RaiseChanged();
        Log::Warning(fmt::format("LocalAdNetwork: {} ({}) not shown: {}", FormatName(format), adUnitId,
                                 error->Message));
        Queue(fmt::format("{} display failed", FormatName(format)),
              [&callbacks, adUnitId, e = *error, ad] { callbacks.DisplayFailed.Invoke(adUnitId, e, ad); });
        return;
    }

    // One load serves one show. From here the unit can load its next advertisement while this one
    // is on screen.
    unit.slot = Slot::Empty;
    // Set only now, so Loaded carries a revenue of 0 while the callbacks of this show carry the
    // amount.
    ad.Revenue = RevenueOf(format);
    FullscreenAd showing;
    showing.format = format;
    showing.adUnitId = adUnitId;
    showing.info = ad;
    showing.countdown = format == AdFormat::Rewarded ? _settings.rewardCountdown : 0;
    // The new serial lets a Countdown left over from an earlier show notice that its advertisement
    // is gone.
    showing.serial = ++_showSerial;
    _showing = showing;
    Verbose(fmt::format("LocalAdNetwork: {} shown ({}) for '{}'", FormatName(format), adUnitId, placement));
    // Displayed is queued ahead of RevenuePaid, with the same latency.
    Queue(fmt::format("{} displayed", FormatName(format)),
          [&callbacks, adUnitId, ad] { callbacks.Displayed.Invoke(adUnitId, ad); });
    Queue(fmt::format("{} revenue", FormatName(format)),
          [&callbacks, adUnitId, ad] { callbacks.RevenuePaid.Invoke(adUnitId, ad); });
    if (format == AdFormat::Rewarded) Keep(Countdown(showing.serial));
    RaiseChanged();
}

// Lowers the countdown by one after each wait and grants the reward at zero: a setting of 3 takes
// three waits, 0 takes none. Closing the advertisement early empties _showing, and a newer show
// has another serial; in both cases current() turns false and the task quits without a reward.
Task<> LocalAdNetwork::Countdown(long serial) {
    auto current = [this, serial] { return _showing && _showing->serial == serial; };
    while (current() && _showing->countdown > 0) {
        co_await Tasks::Delay(1.f, true);
        // Tested again after the wait, because _showing may be empty by now and must not be
        // dereferenced then.
        if (!current()) co_return;
        --_showing->countdown;
        RaiseChanged();
    }
    if (!current()) co_return;
    _showing->rewardGranted = true;
    RaiseChanged();
    const std::string adUnitId = _showing->adUnitId;
    const AdInfo ad = _showing->info;
    const AdReward reward{_settings.rewardLabel, _settings.rewardAmount};
    Verbose(fmt::format("LocalAdNetwork: reward granted ({})", adUnitId));
    Queue("rewarded reward",
          [this, adUnitId, reward, ad] { Rewarded.RewardReceived.Invoke(adUnitId, reward, ad); });
}

// Banners.

void LocalAdNetwork::SetBannerWidth(const std::string& adUnitId, float width) {
    // BannerFor adds a missing entry, so options can be set before the banner is created.
    BannerFor(adUnitId).width = width;
}

void LocalAdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                             const std::string& value) {
    auto& parameters = BannerFor(adUnitId).extraParameters;
    // A repeated key gets its new value in place and keeps its position in the list.
    auto it = std::find_if(parameters.begin(), parameters.end(), [&](auto& p) { return p.first == key; });
    if (it != parameters.end())
        it->second = value;
    else
        parameters.emplace_back(key, value);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
    BannerFor(adUnitId).backgroundColor = color;
    RaiseChanged();
}

// Records the position and starts a load. While a load is pending for a created banner only the
// position changes, and that load answers for this call too. BannerFor runs first so that
// BannerIndex is sure to find an entry.
void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    BannerAd& banner = BannerFor(adUnitId);
    const std::size_t index = BannerIndex(adUnitId);
    banner.position = position;
    // Created anew: the old creative goes; whether it is shown stays as the game last said.
    if (!banner.loading || !banner.created) {
        banner.created = true;
        banner.loaded = false;
        // Makes load and refresh tasks still waiting for the former banner stale.
        ++_bannerStates[index].generation;
        StartBannerLoad(index);
    }
    RaiseChanged();
}

// Starts a load stamped with two numbers: generation changes when the banner is created anew or
// destroyed, loadSerial at each load. The waiting task must match both, so a task from before a
// DestroyBanner does nothing even if the same id has been created again since.
void LocalAdNetwork::StartBannerLoad(std::size_t index) {
    BannerAd& banner = _banners[index];
    BannerState& state = _bannerStates[index];
    banner.loading = true;
    Keep(BannerLoadAfterLatency(banner.adUnitId, state.generation, ++state.loadSerial));
}

Task<> LocalAdNetwork::BannerLoadAfterLatency(std::string adUnitId, long generation, long loadSerial) {
    co_await Tasks::Delay(_settings.loadLatency, true);
    const std::size_t index = BannerIndex(adUnitId);
    // BannerIndex returns the size for an unknown id, and indexing with it would run past the end.
    if (index == _banners.size()) co_return;
    BannerState& state = _bannerStates[index];
    if (state.generation != generation || state.loadSerial != loadSerial) co_return;
    BannerAd& banner = _banners[index];
    banner.loading = false;
    if (auto error = LoadError(AdFormat::Banner)) {
        // loaded is left as it was, so a failed refresh keeps the creative that was there before.
        banner.lastError = error->Message;
        RaiseChanged();
        Verbose(fmt::format("LocalAdNetwork: banner load failed ({}): {}", adUnitId, error->Message));
        Deliver("banner load failed",
                [this, adUnitId, e = *error] { Banner.LoadFailed.Invoke(adUnitId, e); });
        co_return;
    }
    banner.loaded = true;
    banner.info = NewAd(AdFormat::Banner, adUnitId);
    banner.lastError.clear();
    // Each new creative may earn one impression, a refreshed one included.
    state.impressionCounted = false;
    // Copied before RaiseChanged, whose listeners may alter the banners.
    const AdInfo ad = banner.info;
    RaiseChanged();
    Verbose(fmt::format("LocalAdNetwork: banner loaded ({})", adUnitId));
    Deliver("banner loaded", [this, adUnitId, ad] { Banner.Loaded.Invoke(adUnitId, ad); });
    // A listener may have destroyed or recreated the banner.
    const std::size_t now = BannerIndex(adUnitId);
    if (now == _banners.size() || _bannerStates[now].generation != generation) co_return;
    // Comes after Loaded, so a visible banner reports its loading before its revenue is queued. A
    // hidden one is counted later, by ShowBanner.
    CountBannerImpression(now);
    // An interval of 0 or less turns refreshing off.
    if (_settings.bannerRefreshInterval > 0.f)
        Keep(BannerRefresh(adUnitId, generation, _bannerStates[now].loadSerial));
}

// Waits one interval after a successful load and then starts the next one. If another load has
// begun or the banner was destroyed or created anew in the meantime, the serials differ and this
// refresh is dropped, so two refresh chains do not run side by side. Visibility is not tested: a
// hidden banner is refreshed too.
Task<> LocalAdNetwork::BannerRefresh(std::string adUnitId, long generation, long loadSerial) {
    co_await Tasks::Delay(_settings.bannerRefreshInterval, true);
    const std::size_t index = BannerIndex(adUnitId);
    if (index == _banners.size()) co_return;
    const BannerState& state = _bannerStates[index];
    if (state.generation != generation || state.loadSerial != loadSerial || _banners[index].loading)
        co_return;
    StartBannerLoad(index);
    RaiseChanged();
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    BannerAd& banner = BannerFor(adUnitId);
    if (!banner.created)
        Log::Warning(fmt::format("LocalAdNetwork: banner '{}' shown before it was created", adUnitId));
    // Recorded even for a banner not created yet. CreateBanner leaves this flag alone, so such a
    // banner counts as shown as soon as it has loaded.
    banner.visible = true;
    CountBannerImpression(BannerIndex(adUnitId));
    RaiseChanged();
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    BannerFor(adUnitId).visible = false;
    RaiseChanged();
}

// Clears the flags but keeps the entry with its width, colour and extra parameters, which a later
// CreateBanner finds again. Because no entry is removed, indexes into _banners and _bannerStates
// stay valid. An unknown id is ignored.
void LocalAdNetwork::DestroyBanner(const std::string& adUnitId) {
    const std::size_t index = BannerIndex(adUnitId);
    if (index == _banners.size()) return;
    BannerAd& banner = _banners[index];
    banner.created = banner.visible = banner.loading = banner.loaded = false;
    ++_bannerStates[index].generation;
    RaiseChanged();
}

// Queues the revenue once per creative, when the banner is created, visible and loaded at the same
// time. ShowBanner and the load task both call this, since either may bring about the last missing
// condition. Hiding and showing the same creative again adds nothing.
void LocalAdNetwork::CountBannerImpression(std::size_t index) {
    BannerAd& banner = _banners[index];
    BannerState& state = _bannerStates[index];
    if (!banner.created || !banner.visible || !banner.loaded || state.impressionCounted) return;
    state.impressionCounted = true;
    AdInfo ad = banner.info;
    ad.Revenue = RevenueOf(AdFormat::Banner);
    const std::string adUnitId = banner.adUnitId;
    Queue("banner revenue", [this, adUnitId, ad] { Banner.RevenuePaid.Invoke(adUnitId, ad); });
}

// Scripting.

void LocalAdNetwork::ScriptLoads(AdFormat format, std::vector<bool> filled) {
    // Outcomes are used up from the front as loads end, shared by all units of the format. After
    // {false, true} the next load fails, the one after it fills, and then fillRate decides again.
    auto& queue = _scriptedLoads[IndexOf(format)];
    queue.insert(queue.end(), filled.begin(), filled.end());
}

void LocalAdNetwork::FailNextShow(AdFormat format) {
    // A flag, not a count: two calls before a show still make only one show fail.
    _failNextShow[IndexOf(format)] = true;
}

// Acts as a user's click and returns false when nothing of this format is on screen. For banners
// it takes the first one on screen, in the order their ids were first used.
bool LocalAdNetwork::Click(AdFormat format) {
    if (format == AdFormat::Banner) {
        for (const BannerAd& banner : _banners)
            if (banner.created && banner.visible && banner.loaded) return ClickBanner(banner.adUnitId);
        return false;
    }
    if (!_showing || _showing->format != format) return false;
    FullscreenCallbacks& callbacks = CallbacksOf(format);
    const std::string adUnitId = _showing->adUnitId;
    const AdInfo ad = _showing->info;
    Queue(fmt::format("{} clicked", FormatName(format)),
          [&callbacks, adUnitId, ad] { callbacks.Clicked.Invoke(adUnitId, ad); });
    return true;
}

bool LocalAdNetwork::ClickBanner(const std::string& adUnitId) {
    const BannerAd* banner = FindBanner(adUnitId);
    if (!banner || !banner->created || !banner->visible || !banner->loaded) return false;
    const AdInfo ad = banner->info;
    Queue("banner clicked", [this, adUnitId, ad] { Banner.Clicked.Invoke(adUnitId, ad); });
    return true;
}

bool LocalAdNetwork::Close(AdFormat format) {
    if (!_showing || _showing->format != format) return false;
    FullscreenCallbacks& callbacks = CallbacksOf(format);
    // The id and info are copied before reset destroys them. Emptying _showing also ends a
    // Countdown still under way, so closing a rewarded advertisement early gives Hidden without a
    // reward.
    const std::string adUnitId = _showing->adUnitId;
    const AdInfo ad = _showing->info;
    _showing.reset();
    Verbose(fmt::format("LocalAdNetwork: {} closed ({})", FormatName(format), adUnitId));
    Queue(fmt::format("{} hidden", FormatName(format)),
          [&callbacks, adUnitId, ad] { callbacks.Hidden.Invoke(adUnitId, ad); });
    RaiseChanged();
    return true;
}

// Inspection.

const LocalAdNetwork::BannerAd* LocalAdNetwork::FindBanner(const std::string& adUnitId) const {
    const std::size_t index = BannerIndex(adUnitId);
    return index == _banners.size() ? nullptr : &_banners[index];
}

// Lists banners first, then interstitials, then rewarded units, each group in order of first use.
std::vector<LocalAdNetwork::UnitStatus> LocalAdNetwork::Units() const {
    std::vector<UnitStatus> units;
    auto errorText = [](const std::string& e) { return e.empty() ? std::string("none") : e; };
    for (const BannerAd& banner : _banners) {
        // The first matching test wins, so a banner being refreshed reads as loading even while
        // its earlier creative is still there.
        std::string state = !banner.created  ? "not created"
                            : banner.loading ? "loading"
                            : !banner.loaded ? "load failed"
                            : banner.visible ? "shown"
                                             : "hidden";
        units.push_back({AdFormat::Banner, banner.adUnitId, state, errorText(banner.lastError)});
    }
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        for (const Unit& unit : _units) {
            if (unit.format != format) continue;
            std::string state;
            // Tested ahead of the slot, because a unit whose advertisement is on screen has an
            // Empty slot or is already loading the next one.
            if (_showing && _showing->format == format && _showing->adUnitId == unit.adUnitId)
                state = "showing";
            else if (unit.slot == Slot::Loading)
                state = "loading";
            else if (unit.slot == Slot::Ready)
                state = "ready";
            else
                state = unit.lastError.empty() ? "not loaded" : "load failed";
            units.push_back({format, unit.adUnitId, state, errorText(unit.lastError)});
        }
    }
    return units;
}

// Internals.

LocalAdNetwork::Unit& LocalAdNetwork::UnitFor(AdFormat format, const std::string& adUnitId) {
    // The format is part of the key, so one id used for both fullscreen formats gets two separate
    // units.
    for (Unit& unit : _units)
        if (unit.format == format && unit.adUnitId == adUnitId) return unit;
    Unit& unit = _units.emplace_back();
    unit.format = format;
    unit.adUnitId = adUnitId;
    return unit;
}

const LocalAdNetwork::Unit* LocalAdNetwork::FindUnit(AdFormat format, const std::string& adUnitId) const {
    for (const Unit& unit : _units)
        if (unit.format == format && unit.adUnitId == adUnitId) return &unit;
    return nullptr;
}

// Finds a banner's entry or adds one. _banners and _bannerStates are parallel, with the same index
// meaning the same banner, so both must grow together here.
LocalAdNetwork::BannerAd& LocalAdNetwork::BannerFor(const std::string& adUnitId) {
    const std::size_t index = BannerIndex(adUnitId);
    if (index < _banners.size()) return _banners[index];
    _bannerStates.emplace_back();
    BannerAd& banner = _banners.emplace_back();
    banner.adUnitId = adUnitId;
    return banner;
}

std::size_t LocalAdNetwork::BannerIndex(const std::string& adUnitId) const {
    for (std::size_t i = 0; i < _banners.size(); ++i)
        if (_banners[i].adUnitId == adUnitId) return i;
    return _banners.size();
}

// Gives the events common to both fullscreen formats; a reward goes out through Rewarded directly.
// Everything but Rewarded maps to Interstitial, so banner events must not be routed through here.
IAdNetwork::FullscreenCallbacks& LocalAdNetwork::CallbacksOf(AdFormat format) {
    if (format == AdFormat::Rewarded) return Rewarded;
    return Interstitial;
}

bool LocalAdNetwork::NextLoadFills(AdFormat format) {
    auto& scripted = _scriptedLoads[IndexOf(format)];
    if (!scripted.empty()) {
        const bool filled = scripted.front();
        scripted.pop_front();
        return filled;
    }
    if (_settings.fillRate >= 1.f) return true;
    return std::uniform_real_distribution<float>(0.f, 1.f)(_random) < _settings.fillRate;
}

std::optional<AdErrorInfo> LocalAdNetwork::LoadError(AdFormat format) {
    // Tested when the load's wait ends, so a load requested before the start can still succeed if
    // the start finishes first. Returning here uses up neither a scripted outcome nor a random
    // number.
    if (!_initialized)
        return AdErrorInfo{ErrorNotStarted, "The ad network has not been started",
                           "LocalAdNetwork: no successful InitializeSdk yet"};
    if (!NextLoadFills(format))
        return AdErrorInfo{ErrorNoFill, "No fill",
                           fmt::format("LocalAdNetwork: no advertisement for this request (fill rate {})",
                                       _settings.fillRate)};
    return std::nullopt;
}

AdInfo LocalAdNetwork::NewAd(AdFormat format, const std::string& adUnitId) {
    AdInfo ad;
    ad.AdUnitIdentifier = adUnitId;
    ad.AdFormat = InfoFormat(format);
    ad.NetworkName = _settings.networkName;
    ad.NetworkPlacement = fmt::format("local_{}", FormatName(format));
    // One counter serves all formats, so identifiers do not repeat within this object: with the
    // counter at 3, the next interstitial is "local-interstitial-4".
    ad.CreativeIdentifier = fmt::format("local-{}-{}", FormatName(format), ++_creatives);
    ad.RevenuePrecision = "exact";
    return ad;
}

double LocalAdNetwork::RevenueOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return _settings.bannerRevenuePerImpression;
        case AdFormat::Interstitial:
            return _settings.interstitialRevenuePerImpression;
        case AdFormat::Rewarded:
            return _settings.rewardedRevenuePerImpression;
    }
    return 0.0;
}

// Holds unfinished tasks in _tasks. Finished ones are swept out at each call, which keeps the list
// from growing with every callback.
void LocalAdNetwork::Keep(Task<> task) {
    std::erase_if(_tasks, [](const Task<>& t) { return t.IsCompleted(); });
    if (!task.IsCompleted()) _tasks.push_back(std::move(task));
}

// Used where a call from outside causes the callback, to put callbackLatency between the two.
void LocalAdNetwork::Queue(std::string what, std::function<void()> call) {
    Keep(DeliverLater(_settings.callbackLatency, std::move(what), std::move(call)));
}

// Both arguments are taken by value because they are needed after the wait, when the caller's own
// may be gone.
Task<> LocalAdNetwork::DeliverLater(float latency, std::string what, std::function<void()> call) {
    co_await Tasks::Delay(latency, true);
    Deliver(what, call);
}

void LocalAdNetwork::Deliver(const std::string& what, const std::function<void()>& call) {
    // The game's handlers must not be able to stop the network delivering the rest.
    try {
        // An exception ends here, so the steps after Deliver still run: a failing banner Loaded
        // listener does not prevent the impression from being counted.
        call();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("LocalAdNetwork: a {} listener failed: {}", what, e.what()));
    } catch (...) {
        Log::Error(fmt::format("LocalAdNetwork: a {} listener failed", what));
    }
}

// Listeners run at once, inside the call that changed the state, so the fields they may read must
// be set before this is called.
void LocalAdNetwork::RaiseChanged() {
    Deliver("change", [this] { Changed.Invoke(); });
}

void LocalAdNetwork::Verbose(const std::string& line) const {
    if (_verbose) Log::Info(line);
}

}  // namespace Engine
