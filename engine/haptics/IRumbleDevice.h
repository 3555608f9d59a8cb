#pragma once

#include <cstdint>

namespace Engine {

// Something that can shake: a gamepad's two motors (low = heavy, high = light), strengths 0..65535.
class IRumbleDevice {
public:
    virtual ~IRumbleDevice() = default;
    // Runs the motors for the given time (a new call replaces the one under way); false when the
    // device cannot rumble now (unplugged, no motors).
    virtual bool Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds) = 0;
};

}  // namespace Engine
