#pragma once

#include "Gameplay/Interaction/InteractionResult.h"
#include "Gameplay/Interaction/InteractionType.h"
#include "core/Component.h"
#include "core/Math.h"

namespace Gameplay::Interaction {

// Base of everything a strike can meet. The struck object reacts inside Interact and answers what
// the strike counts as; the gameplay reactor does the counting.
class Interactable : public Engine::Component {
public:
    virtual InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType);
    virtual void SetInteractionResult(InteractionResult interactionResult);

    InteractionResult GetInteractionResult() const { return _interactionResult; }

protected:
    InteractionResult _interactionResult = InteractionResult::None;
};

}  // namespace Gameplay::Interaction
