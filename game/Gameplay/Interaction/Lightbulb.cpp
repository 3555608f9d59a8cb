/*
 * Reports the bulb's destruction over the signal bus, then leaves the breaking and the result to
 * Destructible.
 */
#include "Gameplay/Interaction/Lightbulb.h"

#include "Gameplay/Signals.h"
#include "di/SignalBus.h"

namespace Gameplay::Interaction {

Lightbulb::Lightbulb() {
    // Set after the Destructible constructor, so these values win over its defaults.
    _explosionForce = 1000.f;
    _explosionUpwardsModifier = 1.f;
    _explosionRadius = 1.f;
}

InteractionResult Lightbulb::Interact(const Engine::Vector3& position, InteractionType interactionType) {
    if (_signalBus) _signalBus->Fire<Signals::LightbulbDestroyed>();
    return Destructible::Interact(position, interactionType);
}

}  // namespace Gameplay::Interaction
