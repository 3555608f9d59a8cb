/*
 * A destructible that also reports its strikes on a signal bus; without a call to Construct it
 * still breaks, but silently.
 */
#pragma once

#include "Gameplay/Interaction/Destructible.h"

namespace Engine {
class SignalBus;
}

namespace Gameplay::Interaction {

class Food final : public Destructible {
public:
    Food();
    void Construct(Engine::SignalBus& signalBus) { _signalBus = &signalBus; }
    InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType) override;

private:
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace Gameplay::Interaction
