#include "Gameplay/Interaction/Finger.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "render/ParticleSystem.h"

namespace Gameplay::Interaction {

void Finger::SetCollider(Engine::CapsuleCollider* collider) {
    _collider = collider;
}

InteractionResult Finger::Interact(const Engine::Vector3& position, InteractionType interactionType) {
    Damaged.Invoke(_index);
    // The pivot splits the finger: only strikes towards the fingertip cut it.
    if (position.z > GetTransform().Position().z) SeparateFinger(position);
    Interacted.Invoke(position, interactionType);
    return _interactionResult;
}

void Finger::SeparateFinger(const Engine::Vector3& position) {
    if (_isSeparated || !_collider) return;
    // The collider slides back along the finger so that only the stump can still be struck.
    GetTransform().Translate(Engine::Vector3(-0.5f * _collider->Height(), 0.f, 0.f), Engine::Space::Self);
    if (_handFinger) _handFinger->SetActive(false);
    if (_separateFinger) _separateFinger->SetActive(true);
    if (_handFingerParticleSystem) _handFingerParticleSystem->Play();
    if (_separateFingerParticleSystem) _separateFingerParticleSystem->Play();
    if (_separateFingerRigidbody && _separateFinger) {
        const Engine::Vector3 centre(position.x, _separateFinger->GetTransform().Position().y, position.z);
        _separateFingerRigidbody->AddExplosionForce(SeparationForce, centre, 1.f, SeparationUpwardsModifier,
                                                    Engine::ForceMode::Impulse);
    }
    _isSeparated = true;
}

}  // namespace Gameplay::Interaction
