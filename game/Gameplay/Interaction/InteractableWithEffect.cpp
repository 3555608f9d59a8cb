/*
 * Plays the particle effect, if one is set, and returns the stored result whatever the strike
 * type.
 */
#include "Gameplay/Interaction/InteractableWithEffect.h"

#include "render/ParticleSystem.h"

namespace Gameplay::Interaction {

InteractionResult InteractableWithEffect::Interact(const Engine::Vector3&, InteractionType) {
    if (_interactionParticleSystem) _interactionParticleSystem->Play();
    return _interactionResult;
}

}  // namespace Gameplay::Interaction
