#pragma once

#include "core/IEngineSystem.h"

namespace Engine {

class EngineLoop;

// Steps the physics world in the loop's fixed phase, one Time::FixedDeltaTime step per fixed step.
// Tests without a loop call Physics::Simulate directly.
class PhysicsSystem final : public IEngineSystem {
public:
    static constexpr int Order = 100;

    PhysicsSystem() = default;
    // Registers with the loop and removes itself again when destroyed.
    explicit PhysicsSystem(EngineLoop& loop);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void OnFixedUpdate() override;

private:
    EngineLoop* _loop = nullptr;
};

}  // namespace Engine
