#pragma once

#include "Gameplay/Interaction/Interactable.h"
#include "core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Gameplay::Interaction {

// An object that shows a particle effect at every strike.
class InteractableWithEffect : public Interactable {
public:
    InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType) override;

    Engine::Handle<Engine::ParticleSystem> _interactionParticleSystem;
};

}  // namespace Gameplay::Interaction
