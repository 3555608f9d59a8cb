/*
 * Tells whether an owned skin was the selected one or drawn at random.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Skins {

enum class SkinOwnType : std::int32_t { Specific = 0, Random = 1 };

inline std::string_view ToString(SkinOwnType value) {
    switch (value) {
        case SkinOwnType::Specific:
            return "Specific";
        case SkinOwnType::Random:
            return "Random";
    }
    // Reached only by a value outside the enumerators, such as a cast 2.
    return "Unknown";
}

}  // namespace Skins
