/*
 * Passes each strike to the listeners of Interacted, then answers with the stored result.
 */
#include "Gameplay/Interaction/HandPart.h"

namespace Gameplay::Interaction {

InteractionResult HandPart::Interact(const Engine::Vector3& position, InteractionType interactionType) {
    Interacted.Invoke(position, interactionType);
    return _interactionResult;
}

}  // namespace Gameplay::Interaction
