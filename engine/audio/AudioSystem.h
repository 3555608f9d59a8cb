#pragma once

#include "core/IEngineSystem.h"

namespace Engine {

class EngineLoop;

// Advances the audio backend with real time each frame (sounds do not slow with the time scale).
class AudioSystem final : public IEngineSystem {
public:
    static constexpr int Order = 900;

    explicit AudioSystem(EngineLoop& loop);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void OnUpdate() override;

private:
    EngineLoop& _loop;
};

}  // namespace Engine
