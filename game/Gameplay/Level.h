#pragma once

#include <memory>
#include <string>

#include "Gameplay/Interaction/InteractionResult.h"

namespace Engine {
class Prefab;
}

namespace Gameplay {

// The designers' description of one level. Name is the asset's file name, the level name that
// analytics reports.
struct Level {
    std::string Name;
    std::shared_ptr<const Engine::Prefab> Environment;
    Interaction::InteractionResult TableInteractionResult = Interaction::InteractionResult::Hit;
    std::shared_ptr<const Engine::Prefab> Hand;
    Interaction::InteractionResult HandInteractionResult = Interaction::InteractionResult::Miss;
    std::shared_ptr<const Engine::Prefab> Interactables;
    std::shared_ptr<const Engine::Prefab> Nails;
    std::shared_ptr<const Engine::Prefab> Path;
    bool LoopPath = false;
    float WanderSpeed = 1.f;
    float WanderDurationPercentageIncrement = 0.f;
    int HitCountGoal = 0;
    int MissCountGoal = 0;
    float SkinProgress = 0.f;
    bool AlternativeGameplay = false;
    std::string GoalDescription;
};

}  // namespace Gameplay
