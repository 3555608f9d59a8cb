/*
 * Fills AdSettings from a JSON data asset and registers the loader for it. Register hands Read to
 * Resources; Read takes the fields one by one, and the two game state sets go through ReadStates,
 * which accepts several forms.
 */
#include "Base/AdsManagement/AdSettings.h"

#include <fmt/format.h>

#include "core/FieldReader.h"
#include "core/Resources.h"

namespace AdsManagement {
namespace {

// Names must match exactly, including case.
GameState StateNamed(Engine::FieldReader& r, std::string_view field, const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "Meta") return GameState::Meta;
        if (name == "Play") return GameState::Play;
        if (name == "Reward") return GameState::Reward;
    }
    // Relies on Fail not returning, as there is no state to give back here.
    r.Fail(field, "expected a game state \"Meta\", \"Play\" or \"Reward\", got " +
                      Engine::FieldReader::Describe(value));
}

// A set is a list of state names (["Meta", "Play"]), one name, or its bits as a number (3).
void ReadStates(Engine::FieldReader& r, std::string_view field, GameState& out) {
    const nlohmann::json* value = r.Raw(field);
    // A missing field keeps the value already in `out`.
    if (!value) return;
    if (value->is_number_integer()) {
        const auto bits = value->get<long long>();
        // 0 passes and means no state at all; 7 is all three bits together.
        if (bits < 0 || bits > 7)
            r.Fail(field, fmt::format("a set of game states holds the bits 1, 2 and 4 only, got {}", bits));
        out = GameState(bits);
        return;
    }
    if (value->is_array()) {
        // An empty list gives the empty set, and a repeated name changes nothing. `out` is written
        // only once every name has been accepted.
        GameState states = GameState(0);
        for (const auto& item : *value) states = states | StateNamed(r, field, item);
        out = states;
        return;
    }
    // Other types, such as 3.5 or true, end up here too and are reported by StateNamed.
    out = StateNamed(r, field, *value);
}

// The strings are the keys in the asset, so renaming one means changing the data as well.
void Read(AdSettings& s, Engine::FieldReader& r) {
    r.Read("delayBetweenInterstitials", s.delayBetweenInterstitials);
    r.Read("delayBetweenRewardedAnalyticsEvents", s.delayBetweenRewardedAnalyticsEvents);
    ReadStates(r, "gameStateForInterstitial", s.gameStateForInterstitial);
    ReadStates(r, "gameStateForBanner", s.gameStateForBanner);
    r.Read("bannerShowFromLevel", s.bannerShowFromLevel);
    r.Read("interShowFromLevel", s.interShowFromLevel);
    r.Read("applovinSdkKey", s.applovinSdkKey);
    r.Read("ageRestricted", s.ageRestricted);
    r.Read("doNotSell", s.doNotSell);
    r.Read("interstitialId", s.interstitialId);
    r.Read("rewardedId", s.rewardedId);
    r.Read("bannerId", s.bannerId);
    r.Read("enableAdaptiveBanners", s.enableAdaptiveBanners);
    r.Read("forceBanners", s.forceBanners);
    r.Read("shouldStopAutoRefreshOnAdExpand", s.shouldStopAutoRefreshOnAdExpand);
    r.Read("bannerPosition", s.bannerPosition);
}

}  // namespace

// Can be called repeatedly: once a loader exists it returns at once. The enums are registered
// first, so they are in place before an asset can be read.
void AdSettings::Register() {
    if (Engine::Resources::HasLoader<AdSettings>()) return;
    Engine::RegisterAdNetworkEnums();
    Engine::Resources::RegisterDataAsset<AdSettings>("AdSettings", Read);
}

}  // namespace AdsManagement
