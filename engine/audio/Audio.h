#pragma once

#include <memory>

#include "audio/IAudioBackend.h"

namespace Engine {

class SilentAudioBackend;

// The one place the sound output is chosen. Until the start-up opens the device, everything plays
// into the silent backend, so logic tests never touch SDL audio.
class Audio {
public:
    static IAudioBackend& Backend();
    // Replaces the backend (voices of the old one stop with it).
    static void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // Opens the sound device through SDL2_mixer, with the dummy-driver fallback; stays silent, logged,
    // when no audio works at all. Returns whether SDL audio is in use.
    static bool OpenDevice();
    // Back to a fresh silent backend.
    static void UseSilent();
    // The silent backend in use, or nullptr when another one plays.
    static SilentAudioBackend* Silent();
};

}  // namespace Engine
