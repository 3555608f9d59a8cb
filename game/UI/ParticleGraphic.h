#pragma once

#include <memory>

#include "gui/Graphic.h"

namespace Engine {
class ComponentRegistry;
class ParticleSystem;
class Sprite;
}  // namespace Engine

namespace UI {

// Draws the particles of the particle system on its own object as part of the canvas, so a burst
// shows in front of the screen it belongs to and fades with it. Each particle is a square of its
// current size (canvas units) and colour, showing the sprite (a soft dot when none is set).
class ParticleGraphic final : public Engine::UI::Graphic {
public:
    ParticleGraphic() { SetRaycastTarget(false); }

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(Engine::UIDrawList& mesh, const Engine::Rect& rect) override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    std::shared_ptr<Engine::Sprite> _sprite;
    Engine::ParticleSystem* _particleSystem = nullptr;
    bool _hadParticles = false;
};

}  // namespace UI
