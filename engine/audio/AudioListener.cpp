/*
 * Keeps the global volume and pause in statics and hands each change to the backend in use.
 */
#include "audio/AudioListener.h"

#include <algorithm>

#include "audio/Audio.h"

namespace Engine {

void AudioListener::SetVolume(float value) {
    _volume = std::clamp(value, 0.f, 1.f);
    Audio::Backend().SetMasterVolume(_volume);
}

void AudioListener::SetPause(bool value) {
    _paused = value;
    Audio::Backend().SetPaused(value);
}

}  // namespace Engine
