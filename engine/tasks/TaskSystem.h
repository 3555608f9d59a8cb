#pragma once

#include "core/IEngineSystem.h"

namespace Engine {

class EngineLoop;

// Resumes waiting tasks in the update phase, before tweens and the scene's components.
class TaskSystem final : public IEngineSystem {
public:
    static constexpr int Order = 100;
    static void Install(EngineLoop& loop);
    static void Uninstall(EngineLoop& loop);

    void OnUpdate() override;
};

}  // namespace Engine
