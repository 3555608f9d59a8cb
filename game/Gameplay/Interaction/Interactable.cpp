/*
 * Gives the default behaviour: a strike causes no reaction and returns the result last stored,
 * None at first.
 */
#include "Gameplay/Interaction/Interactable.h"

namespace Gameplay::Interaction {

InteractionResult Interactable::Interact(const Engine::Vector3&, InteractionType) {
    return _interactionResult;
}

void Interactable::SetInteractionResult(InteractionResult interactionResult) {
    _interactionResult = interactionResult;
}

}  // namespace Gameplay::Interaction
