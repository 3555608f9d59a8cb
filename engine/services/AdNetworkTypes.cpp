/*
 * Turns the advertisement format and banner position enums into text, and registers the same names
 * with FieldReader so that text can be turned back into enum values. The two directions are
 * separate lists: a new enumerator needs a case in its ToString switch and a pair in
 * RegisterAdNetworkEnums, spelled alike, or a written name would not match the registered one.
 */
#include "services/AdNetworkTypes.h"

#include "core/FieldReader.h"

namespace Engine {

// The returned view points at a string literal, so callers may keep it after the call.
std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    // Reached only by a value outside the enumerators, such as AdFormat(3); without a default
    // case, compilers can warn when an enumerator is missing above.
    return "Unknown";
}

std::string_view ToString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return "TopLeft";
        case BannerPosition::TopCenter:
            return "TopCenter";
        case BannerPosition::TopRight:
            return "TopRight";
        case BannerPosition::Centered:
            return "Centered";
        case BannerPosition::CenterLeft:
            return "CenterLeft";
        case BannerPosition::CenterRight:
            return "CenterRight";
        case BannerPosition::BottomLeft:
            return "BottomLeft";
        case BannerPosition::BottomCenter:
            return "BottomCenter";
        case BannerPosition::BottomRight:
            return "BottomRight";
    }
    return "Unknown";
}

// "Unknown", the fallback of both ToString functions, has no pair here, so it is not registered as
// a name.
void RegisterAdNetworkEnums() {
    FieldReader::RegisterEnum<BannerPosition>({{"TopLeft", BannerPosition::TopLeft},
                                               {"TopCenter", BannerPosition::TopCenter},
                                               {"TopRight", BannerPosition::TopRight},
                                               {"Centered", BannerPosition::Centered},
                                               {"CenterLeft", BannerPosition::CenterLeft},
                                               {"CenterRight", BannerPosition::CenterRight},
                                               {"BottomLeft", BannerPosition::BottomLeft},
                                               {"BottomCenter", BannerPosition::BottomCenter},
                                               {"BottomRight", BannerPosition::BottomRight}});
    FieldReader::RegisterEnum<AdFormat>({{"Banner", AdFormat::Banner},
                                         {"Interstitial", AdFormat::Interstitial},
                                         {"Rewarded", AdFormat::Rewarded}});
}

}  // namespace Engine
