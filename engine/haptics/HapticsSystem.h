#pragma once

#include "core/IEngineSystem.h"

namespace Engine {

class EngineLoop;

// Advances multi-step haptic patterns with real time each frame.
class HapticsSystem final : public IEngineSystem {
public:
    static constexpr int Order = 910;

    explicit HapticsSystem(EngineLoop& loop);
    ~HapticsSystem() override;
    HapticsSystem(const HapticsSystem&) = delete;
    HapticsSystem& operator=(const HapticsSystem&) = delete;

    void OnUpdate() override;

private:
    EngineLoop& _loop;
};

}  // namespace Engine
