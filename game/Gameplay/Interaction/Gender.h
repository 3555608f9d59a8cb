#pragma once

#include <cstdint>
#include <string_view>

namespace Gameplay::Interaction {

// The hand owner's gender; it picks the hurt voice.
enum class Gender : std::int32_t { Male = 0, Female = 1 };

inline std::string_view ToString(Gender value) {
    switch (value) {
        case Gender::Male:
            return "Male";
        case Gender::Female:
            return "Female";
    }
    return "Unknown";
}

}  // namespace Gameplay::Interaction
