#pragma once

#include "core/IEngineSystem.h"

namespace Engine {

class EngineLoop;

// Drives the TweenManager from the frame loop: normal tweens in the update phase (before the
// scene's components), fixed tweens in every fixed step.
class TweenSystem final : public IEngineSystem {
public:
    static constexpr int Order = 200;
    // Registers the process-wide instance with the loop.
    static void Install(EngineLoop& loop);
    static void Uninstall(EngineLoop& loop);

    void OnUpdate() override;
    void OnFixedUpdate() override;
};

}  // namespace Engine
