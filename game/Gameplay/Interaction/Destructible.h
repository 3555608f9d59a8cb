#pragma once

#include <memory>
#include <vector>

#include "Gameplay/Interaction/InteractableWithEffect.h"
#include "core/Handle.h"

namespace Engine {
class Collider;
class GameObject;
class Prefab;
}  // namespace Engine

namespace Gameplay::Interaction {

// Breaks at its first strike: the intact body goes, its parts fly (or an explosion plays under
// the hammer), a splat may grow under it, and it can no longer be struck.
class Destructible : public InteractableWithEffect {
public:
    Destructible();

    InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType) override;

    Engine::Handle<Engine::Collider> _collider;
    Engine::Handle<Engine::GameObject> _body;
    std::vector<Engine::Handle<Engine::GameObject>> _parts;
    std::vector<std::shared_ptr<const Engine::Prefab>> _splats;
    bool _useSplatForAllInteractionTypes = false;
    Engine::Handle<Engine::ParticleSystem> _explosionParticleSystem;
    float _explosionForce;
    float _explosionUpwardsModifier;
    float _explosionRadius;

private:
    void ThrowParts(const Engine::Vector3& position);
    void ShowSplat();
};

}  // namespace Gameplay::Interaction
