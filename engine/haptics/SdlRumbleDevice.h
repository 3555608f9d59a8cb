#pragma once

#include "haptics/IRumbleDevice.h"

struct _SDL_GameController;

namespace Engine {

// The first connected SDL game controller with rumble motors, looked for again whenever none is open
// (so a pad plugged in later is found at its first haptic).
class SdlRumbleDevice final : public IRumbleDevice {
public:
    // Starts SDL's game-controller subsystem; false (logged) when it cannot.
    bool Start();
    ~SdlRumbleDevice() override;

    bool Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds) override;

private:
    bool Connect();
    _SDL_GameController* _controller = nullptr;
    bool _started = false;
};

}  // namespace Engine
