#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Common {

// Single-precision "approximately equal": relative one millionth, with a floor near zero.
inline bool Approximately(float a, float b) {
    const float floor = 8.f * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), floor);
}

}  // namespace Common
