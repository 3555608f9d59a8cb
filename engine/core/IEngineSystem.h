#pragma once

namespace Engine {

// A module's hooks into the frame (tasks, tweens, physics, UI routing, rendering). Registered with
// EngineLoop::AddSystem; every phase calls the systems by their order.
class IEngineSystem {
public:
    virtual ~IEngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnPointerRouting() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
};

}  // namespace Engine
