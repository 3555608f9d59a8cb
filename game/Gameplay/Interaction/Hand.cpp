/*
 * Turns strikes on the fingers and other parts of a hand into animation, particles, decals and a
 * signal. Awake subscribes to the events of each part, so a strike reaches the hand through
 * Damaged and Interacted and not through a direct call. Spawned effects are collected in _effects
 * and destroyed with the hand. SetupFingers is separate from this flow: it builds the finger
 * objects that Awake later subscribes to, so it has to run before Awake for them to be heard.
 */
#include "Gameplay/Interaction/Hand.h"

#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/HandPart.h"
#include "Gameplay/Signals.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "physics/CapsuleCollider.h"
#include "render/Animator.h"

namespace Gameplay::Interaction {

Hand::Hand()
    : _fingerNodeNames{"ThumbFinger2_L", "IndexFinger2_L", "MiddleFinger2_L", "RingFinger2_L",
                       "PinkyFinger2_L"} {}

void Hand::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void Hand::Awake() {
    // Fingers raise Damaged as well as Interacted, while plain parts pass nullptr and so never
    // start the hurt animation. A finger belongs in _fingers alone: listed in _handParts too, it
    // would be subscribed twice and show its effects twice.
    auto subscribe = [this](HandPart& part, Finger* finger) {
        if (finger)
            _subscriptions.push_back(finger->Damaged.Add([this](int index) { PlayHurtAnimation(index); }));
        _subscriptions.push_back(part.Interacted.Add(
            [this](Engine::Vector3 position, InteractionType type) { ShowDamageEffects(position, type); }));
        _subscriptions.push_back(part.Interacted.Add(
            [this](Engine::Vector3 position, InteractionType type) { PlaySoundEffects(position, type); }));
        part.SetBloodColor(_bloodColor);
    };
    for (auto& finger : _fingers)
        if (finger) subscribe(*finger, finger.Get());
    for (auto& part : _handParts)
        if (part) subscribe(*part, nullptr);
    // The hashes are 0 until this point, so the animation methods need Awake to have run.
    _startTriggerHash = Engine::Animator::StringToHash("Start");
    _hurtTriggerHash = Engine::Animator::StringToHash("Hurt");
    _fingerIndexHash = Engine::Animator::StringToHash("Finger");
}

void Hand::OnDestroy() {
    // The handlers capture this, so the connections are given up when the hand goes.
    _subscriptions.clear();
    for (auto& effect : _effects) Engine::Destroy(effect);
    _effects.clear();
}

void Hand::SetInteractionResult(InteractionResult interactionResult) {
    // The hand keeps the result itself and copies it to its parts, because a struck part answers
    // with its own stored value.
    Interactable::SetInteractionResult(interactionResult);
    for (auto& finger : _fingers)
        if (finger) finger->SetInteractionResult(interactionResult);
    for (auto& part : _handParts)
        if (part) part->SetInteractionResult(interactionResult);
}

void Hand::PlayGameplayAnimation() {
    if (_animator) _animator->SetTrigger(_startTriggerHash);
}

void Hand::PlayHurtAnimation(int fingerIndex) {
    if (!_animator) return;
    // The finger index is set before the trigger, so that it is already in place when the animator
    // reacts to the trigger.
    _animator->SetInteger(_fingerIndexHash, fingerIndex);
    _animator->SetTrigger(_hurtTriggerHash);
}

void Hand::ShowDamageEffects(const Engine::Vector3& position, InteractionType interactionType) {
    switch (interactionType) {
        case InteractionType::Sharp:
            if (_hurtParticleEffect) {
                // A broken effect is skipped: the strike itself still counts.
                if (auto* effect = GetScene().TryInstantiate(*_hurtParticleEffect, position,
                                                             Engine::Quaternion(1, 0, 0, 0), &GetTransform()))
                    _effects.emplace_back(effect);
            }
            // A sharp strike leaves both particles and a decal, a blunt one a decal alone.
            ShowHurtDecal(position, _sharpHurtDecalEffect);
            break;
        case InteractionType::Blunt:
            ShowHurtDecal(position, _bluntHurtDecalEffect);
            break;
    }
}

void Hand::ShowHurtDecal(const Engine::Vector3& position,
                         const std::shared_ptr<const Engine::Prefab>& decal) {
    if (!decal) return;
    // A random turn about the vertical axis keeps repeated decals from looking alike.
    const float yaw = Engine::Random::Range(0.f, 360.f);
    if (auto* effect = GetScene().TryInstantiate(*decal, position, Engine::Math::Euler({0.f, yaw, 0.f}),
                                                 &GetTransform()))
        _effects.emplace_back(effect);
}

void Hand::PlaySoundEffects(const Engine::Vector3&, InteractionType interactionType) {
    if (_signalBus) _signalBus->Fire(Signals::HandInteracted(interactionType, _gender));
}

void Hand::SetupFingers() {
    // One slot per bone name, empty at first. A missing bone leaves its slot empty and does not
    // shift the others: without "MiddleFinger2_L", _fingers[2] stays empty and the ring finger
    // still has index 3.
    _fingers.assign(_fingerNodeNames.size(), {});
    Engine::Transform& hand = GetTransform();
    for (std::size_t i = 0; i < _fingerNodeNames.size(); ++i) {
        const std::string& boneName = _fingerNodeNames[i];
        Engine::Transform* bone = hand.RecursiveFindChild(boneName);
        if (!bone) continue;
        const std::string fingerName = boneName + " Finger";
        // The search covers the whole hand, since a finger made by an earlier run now hangs from
        // the hand and not from the bone. Finding it lets a repeated run update the object instead
        // of adding a second one.
        Engine::Transform* existing = hand.RecursiveFindChild(fingerName);
        Finger* finger = nullptr;
        Engine::CapsuleCollider* collider = nullptr;
        if (!existing) {
            auto& object = GetScene().CreateGameObject(fingerName, bone);
            finger = &object.AddComponent<Finger>();
            collider = &object.AddComponent<Engine::CapsuleCollider>();
            existing = &object.GetTransform();
        } else {
            finger = existing->GetGameObject().GetComponent<Finger>();
            collider = existing->GetGameObject().GetComponent<Engine::CapsuleCollider>();
            if (!finger) finger = &existing->GetGameObject().AddComponent<Finger>();
            if (!collider) collider = &existing->GetGameObject().AddComponent<Engine::CapsuleCollider>();
        }
        // Parenting to the bone with a zeroed local pose puts the finger exactly on the bone. The
        // later move to the hand keeps that world pose, so the order of these steps matters.
        existing->SetParent(bone, false);
        existing->SetLocalPosition(Engine::Vector3(0.f));
        existing->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
        existing->SetLocalScale(Engine::Vector3(1.f));
        existing->SetParent(&hand, true);
        // Direction 0 is the x axis, the same axis along which Finger slides its collider back by
        // half the height when it is cut.
        collider->SetDirection(0);
        collider->SetHeight(_fingerColliderHeight);
        collider->SetRadius(_fingerColliderRadius);
        collider->SetIsTrigger(false);
        finger->SetIndex(int(i));
        finger->SetCollider(collider);
        _fingers[i] = finger;
    }
}

}  // namespace Gameplay::Interaction
