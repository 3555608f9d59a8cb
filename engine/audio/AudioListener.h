#pragma once

#include "core/Component.h"

namespace Engine {

// The ear of the scene. Its volume and pause are global, over every sound.
class AudioListener final : public Component {
public:
    static float Volume() { return _volume; }
    static void SetVolume(float value);
    static bool Pause() { return _paused; }
    static void SetPause(bool value);

private:
    static inline float _volume = 1.f;
    static inline bool _paused = false;
};

}  // namespace Engine
