#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/PlayerProfile.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "di/Interfaces.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Common {
class PlayerProfile;
}

namespace Gameplay {

class Environment;
class Path;
struct Level;
struct LevelsSequence;

namespace Interaction {
class Hand;
}

// Knows the current level: keeps its index and number in the player profile, builds its content in
// the scene and raises LevelGenerated when a build is complete.
class LevelGenerator final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // The containers the installer hands over, told apart by these tags.
    struct Tags {
        struct GameplayContainer {};
        struct WeaponAimDecalContainer {};
        struct WeaponSkinContainer {};
        struct HammerContainer {};
    };
    using Inject =
        Engine::Deps<std::shared_ptr<const LevelsSequence>,
                     Engine::Named<Tags::GameplayContainer, Engine::Transform&>,
                     Engine::Named<Tags::WeaponAimDecalContainer, Engine::Transform&>,
                     Engine::Named<Tags::WeaponSkinContainer, Engine::GameObject&>,
                     Engine::Named<Tags::HammerContainer, Engine::GameObject&>, Common::PlayerProfile&>;

    LevelGenerator(std::shared_ptr<const LevelsSequence> levelsSequence, Engine::Transform& gameplayContainer,
                   Engine::Transform& weaponAimDecalContainerTransform,
                   Engine::GameObject& weaponSkinContainer, Engine::GameObject& hammerContainer,
                   Common::PlayerProfile& playerProfile);
    ~LevelGenerator() override;
    LevelGenerator(const LevelGenerator&) = delete;
    LevelGenerator& operator=(const LevelGenerator&) = delete;

    void Initialize() override;
    void Dispose() override;

    void GenerateCurrentLevel();
    void GenerateNextLevel();

    Engine::Event<> LevelGenerated;

    const Gameplay::Level* Level() const { return _level.get(); }
    const std::shared_ptr<const Gameplay::Level>& LevelAsset() const { return _level; }
    int LevelNumber() const { return _levelNumber; }
    Gameplay::Environment* Environment() const { return _environment.Get(); }
    Interaction::Hand* Hand() const { return _hand.Get(); }
    Engine::GameObject* Nails() const { return _nails.Get(); }
    Gameplay::Path* Path() const { return _path.Get(); }
    int HitCountGoal() const { return _hitCountGoal; }
    int MissCountGoal() const { return _missCountGoal; }
    bool IsAlternativeGameplay() const { return _isAlternativeGameplay; }
    float WanderSpeed() const { return _wanderSpeed; }
    float WanderDurationPercentageIncrement() const { return _wanderDurationPercentageIncrement; }
    float SkinProgress() const { return _skinProgress; }
    const std::string& LevelGoalDescription() const { return _levelGoalDescription; }
    // The name analytics reports: the level asset's name, empty before the first build.
    std::string LevelName() const;

    // The level content, in creation order (tests and the data checker look at it).
    const std::vector<Engine::Handle<Engine::GameObject>>& GameObjects() const { return _gameObjects; }

private:
    std::shared_ptr<const Gameplay::Level> NextLevel();
    // Commits `stored` once the level's values are set, before the scene is built.
    void BuildLevel(Common::PlayerProfile::Batch& stored);
    void DestroyContent();
    Engine::Scene& Scene() const;

    std::shared_ptr<const LevelsSequence> _levelsSequence;
    Engine::Transform& _gameplayContainer;
    Engine::Transform& _weaponAimDecalContainerTransform;
    Engine::GameObject& _weaponSkinContainer;
    Engine::GameObject& _hammerContainer;
    Common::PlayerProfile& _playerProfile;

    std::vector<Engine::Handle<Engine::GameObject>> _gameObjects;
    int _currentLevelIndex = -1;

    std::shared_ptr<const Gameplay::Level> _level;
    int _levelNumber = 1;
    Engine::Handle<Gameplay::Environment> _environment;
    Engine::Handle<Interaction::Hand> _hand;
    Engine::Handle<Engine::GameObject> _nails;
    Engine::Handle<Gameplay::Path> _path;
    int _hitCountGoal = 0;
    int _missCountGoal = 0;
    bool _isAlternativeGameplay = false;
    float _wanderSpeed = 0.f;
    float _wanderDurationPercentageIncrement = 0.f;
    float _skinProgress = 0.f;
    std::string _levelGoalDescription;
};

}  // namespace Gameplay
