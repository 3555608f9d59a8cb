#pragma once

#include <cstdint>
#include <string_view>

namespace Skins {

// Currency is declared for the analytics vocabulary; nothing in the game owns a skin for it.
enum class SkinOwnReason : std::int32_t { Ads = 0, Currency = 1, Achievement = 2 };

inline std::string_view ToString(SkinOwnReason value) {
    switch (value) {
        case SkinOwnReason::Ads:
            return "Ads";
        case SkinOwnReason::Currency:
            return "Currency";
        case SkinOwnReason::Achievement:
            return "Achievement";
    }
    return "Unknown";
}

}  // namespace Skins
