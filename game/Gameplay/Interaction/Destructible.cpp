/*
 * Replaces an intact object with its broken look when it is struck. Interact first switches off
 * the collider and body, then uses the strike type to choose between an explosion effect, flying
 * parts and a splat, and ends in the base class for the usual effect and result. References that
 * are not set are skipped, so an object may have just some of these pieces.
 */
#include "Gameplay/Interaction/Destructible.h"

#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/ParticleSystem.h"
#include "tween/Tweens.h"

namespace Gameplay::Interaction {

Destructible::Destructible()
    : _explosionForce(1000.f), _explosionUpwardsModifier(1.f), _explosionRadius(1.f) {}

InteractionResult Destructible::Interact(const Engine::Vector3& position, InteractionType interactionType) {
    if (_collider) _collider->SetEnabled(false);
    if (_body) _body->SetActive(false);
    // A blunt strike throws the parts only when no explosion effect is set, and it shows a splat
    // regardless of _useSplatForAllInteractionTypes.
    if (interactionType == InteractionType::Blunt) {
        if (_explosionParticleSystem)
            _explosionParticleSystem->Play();
        else
            ThrowParts(position);
        ShowSplat();
    } else {
        ThrowParts(position);
        if (_useSplatForAllInteractionTypes) ShowSplat();
    }
    if (auto* body = GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    // Broken for good: the object can no longer be struck (gone at the end of the frame).
    Engine::Destroy(this);
    return InteractableWithEffect::Interact(position, interactionType);
}

void Destructible::ThrowParts(const Engine::Vector3& position) {
    for (auto& part : _parts) {
        if (!part) continue;
        part->SetActive(true);
        // The strike point is the centre of the blast, so the parts are pushed away from it.
        auto& body = part->AddComponent<Engine::Rigidbody>();
        body.AddExplosionForce(_explosionForce, position, _explosionRadius, _explosionUpwardsModifier,
                               Engine::ForceMode::Force);
    }
}

void Destructible::ShowSplat() {
    if (_splats.empty()) return;
    const auto& splat = _splats[std::size_t(Engine::Random::Range(0, int(_splats.size())))];
    if (!splat) return;
    Engine::Transform& own = GetTransform();
    // Takes x and z from the object but height 0, however high the object stands.
    const Engine::Vector3 at(own.Position().x, 0.f, own.Position().z);
    const float yaw = Engine::Random::Value() * 360.f;
    Engine::GameObject* splatCopy =
        GetScene().TryInstantiate(*splat, at, Engine::Math::Euler({0.f, yaw, 0.f}), &own);
    if (!splatCopy) return;
    Engine::GameObject& copy = *splatCopy;
    // Starts at half size and grows to full size; OutBack overshoots a little before settling.
    copy.GetTransform().SetLocalScale(Engine::Vector3(0.5f));
    copy.SetActive(true);
    Engine::Tweens::Scale(copy.GetTransform(), Engine::Vector3(1.f), 0.5f).SetEase(Engine::Ease::OutBack);
}

}  // namespace Gameplay::Interaction
