#pragma once

#include <cstdint>
#include <string>

// The kind of an advertisement event a module reports.
enum class AdActionResult : std::int32_t {
    Loaded = 0,
    Error = 1,
    Show = 2,
    // An interstitial that was clicked has closed.
    Clicked = 3,
    // An interstitial that was not clicked has closed.
    Watched = 4,
    RevenuePaid = 5,
    // A rewarded advertisement closed with neither a reward nor a revenue report since its show.
    Cancelled = 6,
    RewardReceived = 7
};

std::string ToString(AdActionResult result);
