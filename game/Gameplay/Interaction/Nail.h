#pragma once

#include "Gameplay/Interaction/Interactable.h"
#include "core/Handle.h"

namespace Engine {
class ParticleSystem;
class SignalBus;
}  // namespace Engine

namespace Gameplay::Interaction {

// A nail that sinks one equal step per strike until it is fully in.
class Nail final : public Interactable {
public:
    void Construct(Engine::SignalBus& signalBus) { _signalBus = &signalBus; }

    InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType) override;

    bool HitsGoalReached() const { return _hitsCount == _hitsGoal; }
    int HitsCount() const { return _hitsCount; }

    int _hitsGoal = 0;
    bool _onlyGoalHitInteractionResult = false;
    float _lenght = 0.f;
    Engine::Handle<Engine::ParticleSystem> _hitParticleSystem;

private:
    int _hitsCount = 0;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace Gameplay::Interaction
