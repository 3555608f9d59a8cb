#pragma once

#include "Gameplay/Interaction/Interactable.h"
#include "core/Event.h"
#include "core/Math.h"

namespace Gameplay::Interaction {

// A struck part of the hand (the palm, the wrist); the hand listens to its Interacted.
class HandPart : public Interactable {
public:
    Engine::Event<Engine::Vector3, InteractionType> Interacted;

    InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType) override;

    Engine::Color BloodColor() const { return _bloodColor; }
    void SetBloodColor(const Engine::Color& value) { _bloodColor = value; }

private:
    Engine::Color _bloodColor{0.6f, 0.f, 0.f, 1.f};
};

}  // namespace Gameplay::Interaction
