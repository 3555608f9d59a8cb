#pragma once

#include <cstdint>
#include <string_view>

namespace Gameplay::Interaction {

// What a strike on an object counts as. Any other stored value is a programming error.
enum class InteractionResult : std::int32_t { None = 0, Miss = 1, Hit = 2 };

inline std::string_view ToString(InteractionResult value) {
    switch (value) {
        case InteractionResult::None:
            return "None";
        case InteractionResult::Miss:
            return "Miss";
        case InteractionResult::Hit:
            return "Hit";
    }
    return "Unknown";
}

}  // namespace Gameplay::Interaction
