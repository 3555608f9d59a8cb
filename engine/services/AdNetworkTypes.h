#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The advertisement formats the ad network serves.
enum class AdFormat : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
std::string_view ToString(AdFormat format);

// Where a banner sits on the screen.
enum class BannerPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};
std::string_view ToString(BannerPosition position);
// Lets designers' files name banner positions ("BottomCenter"). Safe to call more than once.
void RegisterAdNetworkEnums();

// What the network tells about one advertisement. Empty texts are values it does not know.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    // The placement the advertisement was shown for (empty until it is shown, and for banners).
    std::string Placement;
    std::string CreativeIdentifier;
    // Of the impression, in US dollars (0 until there is one).
    double Revenue = 0.0;
    std::string RevenuePrecision;
};

// Why a load or a display failed.
struct AdErrorInfo {
    int Code = 0;
    std::string Message;
    std::string AdLoadFailureInfo;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

// What the network reports when its start ends.
struct AdSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    // Two-letter country of the user ("US"); empty when unknown.
    std::string CountryCode;
};

// The user segment shared by every advertisement request; the game never names one.
struct AdUserSegment {
    std::optional<std::string> Name;
};

}  // namespace Engine
