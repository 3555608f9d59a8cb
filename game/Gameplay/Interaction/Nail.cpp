/*
 * Drives a nail down step by step, signalling each strike and returning the stored result or None
 * depending on progress.
 */
#include "Gameplay/Interaction/Nail.h"

#include "Gameplay/Signals.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "render/ParticleSystem.h"

namespace Gameplay::Interaction {

InteractionResult Nail::Interact(const Engine::Vector3&, InteractionType) {
    if (_hitParticleSystem) {
        _hitParticleSystem->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
        _hitParticleSystem->Play();
    }
    Engine::Transform& transform = GetTransform();
    if (_signalBus) _signalBus->Fire(Signals::NailInteracted(transform.Position()));
    // Also covers a goal of 0, so the division below never sees a zero divisor.
    if (_hitsCount >= _hitsGoal) return InteractionResult::None;
    ++_hitsCount;
    // Absolute height: equal steps from the table down to -length, whatever the nail stood at.
    Engine::Vector3 position = transform.Position();
    // With a length of 2 and a goal of 4, the first strike gives -0.5 and the fourth -2.
    position.y = _lenght * float(-_hitsCount) / float(_hitsGoal);
    transform.SetPosition(position);
    if (!_onlyGoalHitInteractionResult || _hitsCount == _hitsGoal) return _interactionResult;
    return InteractionResult::None;
}

}  // namespace Gameplay::Interaction
