#pragma once

#include <cstdint>
#include <string_view>

namespace Gameplay::Interaction {

// Sharp is a knife strike, Blunt a hammer strike on nail levels.
enum class InteractionType : std::int32_t { Sharp = 0, Blunt = 1 };

inline std::string_view ToString(InteractionType value) {
    switch (value) {
        case InteractionType::Sharp:
            return "Sharp";
        case InteractionType::Blunt:
            return "Blunt";
    }
    return "Unknown";
}

}  // namespace Gameplay::Interaction
