#pragma once

#include "Gameplay/Interaction/Interactable.h"
#include "core/Event.h"

namespace Engine {
class SignalBus;
}

namespace Gameplay {
class LevelGenerator;
}

namespace Gameplay::Interaction {

// The table top. Its result follows the current level, taken at the end of every level build.
class Table final : public Interactable {
public:
    void Construct(LevelGenerator& levelGenerator, Engine::SignalBus& signalBus);

    InteractionResult Interact(const Engine::Vector3& position, InteractionType interactionType) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetInteractionResult();

    LevelGenerator* _levelGenerator = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
    Engine::Connection _levelGenerated;
};

}  // namespace Gameplay::Interaction
