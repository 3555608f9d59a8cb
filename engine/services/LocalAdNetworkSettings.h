#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// How the embedded ad network behaves (designers' asset "LocalAdNetworkSettings"), so designers,
// testers and tests can make it slow, empty or failing on purpose. Times are real seconds.
struct LocalAdNetworkSettings {
    static constexpr const char* DefaultPath = "ads/LocalAdNetworkSettings.json";

    // From InitializeSdk to the start result.
    float initializationLatency = 0.25f;
    // Makes every start report failure.
    bool failInitialization = false;
    // From a load request to its loaded or load-failed callback.
    float loadLatency = 0.5f;
    // From a show, click or close to its callbacks.
    float callbackLatency = 0.f;
    // Share of loads that bring an advertisement, 0 to 1.
    float fillRate = 1.f;
    // Revenue of one impression, in US dollars.
    double bannerRevenuePerImpression = 0.0004;
    double interstitialRevenuePerImpression = 0.012;
    double rewardedRevenuePerImpression = 0.025;
    std::string countryCode = "US";
    std::string networkName = "LocalAdNetwork";
    // Seconds the rewarded advertisement counts down before it grants its reward.
    int rewardCountdown = 5;
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    // A shown banner loads a new creative this often; 0 keeps the first one.
    float bannerRefreshInterval = 30.f;
    // Answers the tablet test.
    bool tablet = false;
    // Seeds the fill decisions; 0 seeds from the clock.
    std::uint32_t seed = 0;

    // Makes the asset loadable through Resources. Safe to call more than once.
    static void Register();
    // The asset at that path; a missing or damaged one is logged as an error and the defaults serve.
    static LocalAdNetworkSettings LoadOrDefault(const std::string& path = DefaultPath);
};

}  // namespace Engine
