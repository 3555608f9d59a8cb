#pragma once

#include <algorithm>
#include <limits>

namespace Common {

// The next value of a stored count: stays at the top instead of wrapping to a negative count, and
// a damaged negative count starts again from nothing.
inline int SaturatingIncrement(int count) {
    if (count >= std::numeric_limits<int>::max()) return count;
    return std::max(count, 0) + 1;
}

}  // namespace Common
