#pragma once

#include "Gameplay/Interaction/HandPart.h"
#include "core/Event.h"
#include "core/Handle.h"

namespace Engine {
class CapsuleCollider;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace Gameplay::Interaction {

// A finger of the hand. A strike beyond its pivot (towards the fingertip, +z) cuts it off once.
class Finger final : public HandPart {
public:
    static constexpr float SeparationForce = 2.5f;
    static constexpr float SeparationUpwardsModifier = 1.0f;

    Engine::Event<int> Damaged;

    InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType) override;

    void SetIndex(int index) { _index = index; }
    void SetCollider(Engine::CapsuleCollider* collider);

    int Index() const { return _index; }
    Engine::CapsuleCollider* Collider() const { return _collider.Get(); }
    bool IsSeparated() const { return _isSeparated; }

    // Designers' references, read from the template.
    Engine::Handle<Engine::GameObject> _handFinger;
    Engine::Handle<Engine::GameObject> _separateFinger;
    Engine::Handle<Engine::Rigidbody> _separateFingerRigidbody;
    Engine::Handle<Engine::ParticleSystem> _handFingerParticleSystem;
    Engine::Handle<Engine::ParticleSystem> _separateFingerParticleSystem;

private:
    friend class Hand;
    void SeparateFinger(const Engine::Vector3& position);

    int _index = 0;
    Engine::Handle<Engine::CapsuleCollider> _collider;
    bool _isSeparated = false;
};

}  // namespace Gameplay::Interaction
