/*
 * Fills the ad network's settings from a data asset and checks their ranges, falling back to the
 * built-in defaults when the asset can't be loaded. LoadOrDefault first registers Read as the
 * loader for this type, then asks Resources for the file. Read copies the fields into the struct
 * and afterwards reports out-of-range values through the same FieldReader.
 */
#include "services/LocalAdNetworkSettings.h"

#include <fmt/format.h>

#include "core/FieldReader.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace Engine {
namespace {

// Zero passes, so a latency of 0 is a valid setting.
void NotNegative(FieldReader& r, std::string_view field, float value) {
    if (value < 0.f) r.Fail(field, fmt::format("must not be negative, got {}", value));
}

void Read(LocalAdNetworkSettings& s, FieldReader& r) {
    r.Read("initializationLatency", s.initializationLatency);
    r.Read("failInitialization", s.failInitialization);
    r.Read("loadLatency", s.loadLatency);
    r.Read("callbackLatency", s.callbackLatency);
    r.Read("fillRate", s.fillRate);
    r.Read("bannerRevenuePerImpression", s.bannerRevenuePerImpression);
    r.Read("interstitialRevenuePerImpression", s.interstitialRevenuePerImpression);
    r.Read("rewardedRevenuePerImpression", s.rewardedRevenuePerImpression);
    r.Read("countryCode", s.countryCode);
    r.Read("networkName", s.networkName);
    r.Read("rewardCountdown", s.rewardCountdown);
    r.Read("rewardLabel", s.rewardLabel);
    r.Read("rewardAmount", s.rewardAmount);
    r.Read("bannerRefreshInterval", s.bannerRefreshInterval);
    r.Read("tablet", s.tablet);
    r.Read("seed", s.seed);

    // The checks look at the struct after the reads, so they judge the values the network would
    // run with.
    NotNegative(r, "initializationLatency", s.initializationLatency);
    NotNegative(r, "loadLatency", s.loadLatency);
    NotNegative(r, "callbackLatency", s.callbackLatency);
    NotNegative(r, "bannerRefreshInterval", s.bannerRefreshInterval);
    // Negating the accepted range also rejects NaN, for which both comparisons are false; 0 and 1
    // themselves pass, 1.2 fails.
    if (!(s.fillRate >= 0.f && s.fillRate <= 1.f))
        r.Fail("fillRate", fmt::format("must be between 0 and 1, got {}", s.fillRate));
    if (s.rewardCountdown < 0)
        r.Fail("rewardCountdown", fmt::format("must not be negative, got {}", s.rewardCountdown));
    // As with the fill rate, the negated test catches NaN along with negative amounts.
    for (auto [field, value] : {std::pair{"bannerRevenuePerImpression", s.bannerRevenuePerImpression},
                                {"interstitialRevenuePerImpression", s.interstitialRevenuePerImpression},
                                {"rewardedRevenuePerImpression", s.rewardedRevenuePerImpression}})
        if (!(value >= 0.0)) r.Fail(field, fmt::format("must not be negative, got {}", value));
}

}  // namespace

// The HasLoader guard makes repeated calls harmless, which LoadOrDefault relies on because it
// registers on every load.
void LocalAdNetworkSettings::Register() {
    if (!Resources::HasLoader<LocalAdNetworkSettings>())
        Resources::RegisterDataAsset<LocalAdNetworkSettings>("LocalAdNetworkSettings", Read);
}

// Returns a copy, so changing the result leaves the loaded asset untouched. Exceptions other than
// AssetError reach the caller.
LocalAdNetworkSettings LocalAdNetworkSettings::LoadOrDefault(const std::string& path) {
    Register();
    try {
        return *Resources::Load<LocalAdNetworkSettings>(path);
    } catch (const AssetError&) {
        // Resources has logged what is wrong with the file.
        Log::Warning(fmt::format("LocalAdNetwork: settings '{}' unusable; the defaults serve", path));
        // The defaults replace the whole struct; no value from the rejected file is kept.
        return {};
    }
}

}  // namespace Engine
