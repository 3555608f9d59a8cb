#pragma once

#include <cstdint>
#include <string>

// The advertisement formats the game shows.
enum class AdType : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

// "Banner", "Interstitial", "Rewarded"; any other value as its number.
std::string ToString(AdType adType);
