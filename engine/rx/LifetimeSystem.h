#pragma once

#include "core/IEngineSystem.h"

namespace Engine {
class EngineLoop;
}

namespace Engine::Rx {

// Once per frame ends the action-based subscriptions whose owner objects are gone.
class LifetimeSystem final : public IEngineSystem {
public:
    static constexpr int Order = 50;
    static void Install(EngineLoop& loop);
    static void Uninstall(EngineLoop& loop);

    void OnUpdate() override;
};

}  // namespace Engine::Rx
