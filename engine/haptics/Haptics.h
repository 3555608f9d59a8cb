#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "haptics/HapticPreset.h"
#include "haptics/IRumbleDevice.h"

namespace Engine {

// One step of a rumble pattern; both strengths 0 is a pause.
struct RumbleStep {
    std::uint16_t low;
    std::uint16_t high;
    std::uint32_t milliseconds;
};

// Plays the six presets. Every play is written to the log ("Haptic: LightImpact"); when a rumble device
// is set (a connected gamepad with motors) the preset's pattern runs on it. A new play replaces the
// pattern under way. Update advances patterns of more than one step.
class Haptics {
public:
    static void Play(HapticPreset preset);
    static std::span<const RumbleStep> Pattern(HapticPreset preset);

    static void SetDevice(std::unique_ptr<IRumbleDevice> device);
    static IRumbleDevice* Device();
    // Uses the first SDL game controller that has rumble, when there is one (also found later,
    // when plugged in after start-up). Returns whether SDL's controller support started.
    static bool UseGamepad();

    // Real time passed; run by the haptics system each frame.
    static void Update(float unscaledDeltaTime);
    // Ends the pattern under way (the motors stop by themselves at the end of their step).
    static void Stop();
    static bool IsPlaying();
};

}  // namespace Engine
