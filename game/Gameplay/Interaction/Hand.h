#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Gameplay/Interaction/Gender.h"
#include "Gameplay/Interaction/Interactable.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "core/Math.h"

namespace Engine {
class Animator;
class GameObject;
class Prefab;
class SignalBus;
}  // namespace Engine

namespace Gameplay::Interaction {

class Finger;
class HandPart;

// The hand on the table: it gives its fingers and parts the level's result, plays the hurt
// animation and effects where it is struck and reports the strike for the hurt voice.
class Hand final : public Interactable {
public:
    Hand();

    void Construct(Engine::SignalBus& signalBus);

    void SetInteractionResult(InteractionResult interactionResult) override;
    void PlayGameplayAnimation();
    // Authoring: finds each finger bone by name and gives it a finger object with a capsule collider.
    void SetupFingers();

    const std::vector<Engine::Handle<Finger>>& Fingers() const { return _fingers; }
    const std::vector<Engine::Handle<HandPart>>& HandParts() const { return _handParts; }
    const std::vector<Engine::Handle<Engine::GameObject>>& Effects() const { return _effects; }
    Gender GetGender() const { return _gender; }
    Engine::Color BloodColor() const { return _bloodColor; }

    std::vector<std::string> _fingerNodeNames;
    std::vector<Engine::Handle<Finger>> _fingers;
    std::vector<Engine::Handle<HandPart>> _handParts;
    float _fingerColliderHeight = 3.0f;
    float _fingerColliderRadius = 0.35f;
    Engine::Handle<Engine::Animator> _animator;
    std::shared_ptr<const Engine::Prefab> _hurtParticleEffect;
    std::shared_ptr<const Engine::Prefab> _sharpHurtDecalEffect;
    std::shared_ptr<const Engine::Prefab> _bluntHurtDecalEffect;
    Engine::Color _bloodColor{0.6f, 0.f, 0.f, 1.f};
    Gender _gender = Gender::Male;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayHurtAnimation(int fingerIndex);
    void ShowDamageEffects(const Engine::Vector3& position, InteractionType interactionType);
    void ShowHurtDecal(const Engine::Vector3& position, const std::shared_ptr<const Engine::Prefab>& decal);
    void PlaySoundEffects(const Engine::Vector3& position, InteractionType interactionType);

    std::vector<Engine::Handle<Engine::GameObject>> _effects;
    std::vector<Engine::Connection> _subscriptions;
    int _fingerIndexHash = 0;
    int _hurtTriggerHash = 0;
    int _startTriggerHash = 0;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace Gameplay::Interaction
