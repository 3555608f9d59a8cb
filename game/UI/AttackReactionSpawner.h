#pragma once

#include <memory>
#include <vector>

#include "UI/AttackReaction.h"
#include "core/Component.h"

namespace Engine {
class ComponentRegistry;
class Sprite;
class SignalBus;
class Transform;
}  // namespace Engine

namespace UI {

// Pops up a random hit picture for every counted hit and a random miss picture for every miss,
// at a random sideways offset from the start marker.
class AttackReactionSpawner final : public Engine::Component {
public:
    void Construct(AttackReaction::Factory& attackReactionFactory, Engine::SignalBus& signalBus);

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void Spawn(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites, const char* listName);

    std::vector<std::shared_ptr<Engine::Sprite>> _hitSprites;
    std::vector<std::shared_ptr<Engine::Sprite>> _missSprites;
    float _sideOffset = 100.f;
    // Their local positions are used as positions under the spawner: they sit directly under it.
    Engine::Transform* _startTransform = nullptr;
    Engine::Transform* _endTransform = nullptr;

    AttackReaction::Factory* _attackReactionFactory = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI
