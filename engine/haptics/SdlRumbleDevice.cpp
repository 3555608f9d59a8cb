/*
 * Finds an SDL game controller that can rumble and runs its motors. Every Rumble goes through
 * Connect, which keeps an attached pad, drops a lost one and searches again, so no plug events
 * need handling. _started records whether there is a subsystem to give back.
 */
#include "haptics/SdlRumbleDevice.h"

#include <SDL.h>

#include <fmt/format.h>

#include "core/Log.h"

namespace Engine {

bool SdlRumbleDevice::Start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(
            fmt::format("Haptics: no game controller support ({}); haptics are only logged", SDL_GetError()));
        return false;
    }
    _started = true;
    // The result is ignored: having no pad yet is not a failure, as a later Rumble searches again.
    Connect();
    return true;
}

SdlRumbleDevice::~SdlRumbleDevice() {
    // After SDL_Quit the controller is already closed; closing it again would free it twice.
    if (!_started || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (_controller) SDL_GameControllerClose(_controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumbleDevice::Connect() {
    if (!_started || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        // SDL has already closed the pad here, so the pointer is only forgotten.
        _controller = nullptr;
        return false;
    }
    if (_controller && SDL_GameControllerGetAttached(_controller)) return true;
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    SDL_GameControllerUpdate();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // The index also counts plain joysticks, which have no controller mapping.
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        if (SDL_GameControllerHasRumble(pad)) {
            _controller = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::Info(fmt::format("Haptics: rumble on '{}'", name ? name : "game controller"));
            return true;
        }
        SDL_GameControllerClose(pad);
    }
    return false;
}

bool SdlRumbleDevice::Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds) {
    if (!Connect()) return false;
    // SDL reports success as 0.
    return SDL_GameControllerRumble(_controller, low, high, milliseconds) == 0;
}

}  // namespace Engine
