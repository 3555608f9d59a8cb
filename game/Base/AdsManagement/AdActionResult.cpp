/*
 * Gives an advertisement result's name as text; a value outside the enum, such as 9 cast to it,
 * matches no case and comes back as its number, "9", rather than as an empty string.
 */
#include "Base/AdsManagement/AdActionResult.h"

std::string ToString(AdActionResult result) {
    switch (result) {
        case AdActionResult::Loaded:
            return "Loaded";
        case AdActionResult::Error:
            return "Error";
        case AdActionResult::Show:
            return "Show";
        case AdActionResult::Clicked:
            return "Clicked";
        case AdActionResult::Watched:
            return "Watched";
        case AdActionResult::RevenuePaid:
            return "RevenuePaid";
        case AdActionResult::Cancelled:
            return "Cancelled";
        case AdActionResult::RewardReceived:
            return "RewardReceived";
    }
    return std::to_string(std::int32_t(result));
}
