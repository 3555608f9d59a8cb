#pragma once

#include <cstdint>

namespace Engine {

// The haptic patterns the game plays, by kind.
enum class HapticPreset : std::int32_t { Selection, Success, Warning, Failure, LightImpact, MediumImpact };

const char* ToString(HapticPreset preset);

}  // namespace Engine
