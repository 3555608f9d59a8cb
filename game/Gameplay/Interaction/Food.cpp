/*
 * Announces a strike on food over the signal bus, then lets Destructible do the breaking and give
 * the result.
 */
#include "Gameplay/Interaction/Food.h"

#include "Gameplay/Signals.h"
#include "di/SignalBus.h"

namespace Gameplay::Interaction {

Food::Food() {
    // Overrides whatever the Destructible constructor sets, so changing the defaults there does
    // not affect food.
    _explosionForce = 1000.f;
    _explosionUpwardsModifier = 1.f;
    _explosionRadius = 1.f;
}

InteractionResult Food::Interact(const Engine::Vector3& position, InteractionType interactionType) {
    if (_signalBus) _signalBus->Fire<Signals::FoodInteracted>();
    return Destructible::Interact(position, interactionType);
}

}  // namespace Gameplay::Interaction
