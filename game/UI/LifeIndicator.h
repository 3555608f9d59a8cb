#pragma once

#include "core/Component.h"

namespace Engine {
class ComponentRegistry;
class ParticleSystem;
}  // namespace Engine

namespace UI {

class SpriteOnOffSelector;

// One life of the heads-up display: available, spent, or hidden on levels with fewer lives.
class LifeIndicator final : public Engine::Component {
public:
    void Show(bool isAvailable);
    // Bursts once; a second loss of the same life does nothing until the next Show.
    void Lose();
    void Hide();

    bool IsLost() const { return _isLost; }

    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    SpriteOnOffSelector* _spriteOnOffSelector = nullptr;
    Engine::ParticleSystem* _lostParticleSystem = nullptr;
    bool _isLost = false;
};

}  // namespace UI
