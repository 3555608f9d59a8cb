/*
 * Names an advertisement format for analytics events and revenue records, which put the name in
 * lower case.
 */
#include "Base/AdsManagement/AdType.h"

std::string ToString(AdType adType) {
    switch (adType) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            return "Rewarded";
    }
    return std::to_string(std::int32_t(adType));
}
