/*
 * Chooses a level from the sequence, saves the player's place in it and replaces the scene content
 * with that level's templates. GenerateCurrentLevel and GenerateNextLevel differ only in how they
 * choose; both end in BuildLevel, which validates, saves, clears, instantiates and finally raises
 * LevelGenerated. Initialize has to run first, as it loads the saved index and number. Objects
 * that a build creates are gathered in _gameObjects, which is what DestroyContent empties before
 * the next build and on Dispose.
 */
#include "Gameplay/LevelGenerator.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Common/PlayerProfile.h"
#include "Common/Saturating.h"
#include "Gameplay/Environment.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelsSequence.h"
#include "Gameplay/Path.h"
#include "RenderSettingsExport/RenderSettingsConfig.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Transform.h"

namespace Gameplay {

LevelGenerator::LevelGenerator(std::shared_ptr<const LevelsSequence> levelsSequence,
                               Engine::Transform& gameplayContainer,
                               Engine::Transform& weaponAimDecalContainerTransform,
                               Engine::GameObject& weaponSkinContainer, Engine::GameObject& hammerContainer,
                               Common::PlayerProfile& playerProfile)
    : _levelsSequence(std::move(levelsSequence)),
      _gameplayContainer(gameplayContainer),
      _weaponAimDecalContainerTransform(weaponAimDecalContainerTransform),
      _weaponSkinContainer(weaponSkinContainer),
      _hammerContainer(hammerContainer),
      _playerProfile(playerProfile) {
    // Refusing null here lets the other methods use the sequence without checking it.
    if (!_levelsSequence) throw std::invalid_argument("LevelGenerator needs a LevelsSequence");
}

LevelGenerator::~LevelGenerator() = default;

void LevelGenerator::Initialize() {
    _currentLevelIndex = _playerProfile.LevelIndex();
    _levelNumber = _playerProfile.LevelNumber();
}

void LevelGenerator::Dispose() {
    DestroyContent();
}

std::string LevelGenerator::LevelName() const {
    // The name is empty until a level has been chosen.
    return _level ? _level->Name : std::string();
}

Engine::Scene& LevelGenerator::Scene() const {
    return _gameplayContainer.GetScene();
}

void LevelGenerator::GenerateCurrentLevel() {
    Common::PlayerProfile::Batch stored;  // the level's values in one transaction
    // Once a level is chosen it is kept, so calling this again rebuilds the same level without
    // consulting the sequence.
    if (!_level) {
        const auto& levels = _levelsSequence->Levels;
        if (levels.empty())
            throw std::runtime_error(fmt::format("LevelsSequence '{}' has no levels", _levelsSequence->Name));
        // A shortened sequence can leave a stored index behind; restart the sequence, keep the number.
        if (_currentLevelIndex < 0 || _currentLevelIndex >= int(levels.size())) {
            Engine::Log::Warning(
                fmt::format("LevelGenerator: stored level index {} is outside LevelsSequence '{}' of {} "
                            "levels; starting at "
                            "the first level as level {}",
                            _currentLevelIndex, _levelsSequence->Name, levels.size(), _levelNumber));
            _currentLevelIndex = 0;
        }
        _level = levels[std::size_t(_currentLevelIndex)];
    }
    BuildLevel(stored);
}

void LevelGenerator::GenerateNextLevel() {
    Common::PlayerProfile::Batch stored;  // the loop count and the level's values in one transaction
    // Runs before the number is raised, so an empty sequence throws with the level number
    // unchanged.
    _level = NextLevel();
    // The number keeps rising when the index wraps: in a sequence of 3 levels, index 2 with number
    // 3 is followed by index 0 with number 4.
    _levelNumber = Common::SaturatingIncrement(_levelNumber);
    BuildLevel(stored);
}

std::shared_ptr<const Gameplay::Level> LevelGenerator::NextLevel() {
    const auto& levels = _levelsSequence->Levels;
    if (levels.empty())
        throw std::runtime_error(fmt::format("LevelsSequence '{}' has no levels", _levelsSequence->Name));
    ++_currentLevelIndex;
    // At or past the end (the sequence may have been shortened since the index was stored).
    if (_currentLevelIndex >= int(levels.size()) || _currentLevelIndex < 0) {
        // With 5 levels, index 4 steps to 5, goes back to 0 and adds one to the stored loop count.
        _currentLevelIndex = 0;
        _playerProfile.SetLevelsLoop(Common::SaturatingIncrement(_playerProfile.LevelsLoop()));
    }
    return levels[std::size_t(_currentLevelIndex)];
}

void LevelGenerator::BuildLevel(Common::PlayerProfile::Batch& stored) {
    // Catches an empty entry in the sequence, which either way of choosing can hand over.
    if (!_level)
        throw std::runtime_error(fmt::format("LevelsSequence '{}': Levels[{}] holds no level",
                                             _levelsSequence->Name, _currentLevelIndex));
    const Gameplay::Level& level = *_level;
    // Checked before anything changes, so a damaged level leaves the previous one standing.
    if (!level.Environment)
        throw std::runtime_error(fmt::format("Level '{}': field 'Environment' has no template", level.Name));
    if (!level.Path)
        throw std::runtime_error(fmt::format("Level '{}': field 'Path' has no template", level.Name));

    _playerProfile.SetLevelNumber(_levelNumber);
    _playerProfile.SetLevelIndex(_currentLevelIndex);
    // Applies to a rebuilt level too, so replaying a level clears its completed state.
    _playerProfile.SetIsCurrentLevelComplete(false);
    // Committed before any scene work, so a failure while instantiating does not keep these values
    // from being stored.
    stored.Commit();

    DestroyContent();
    Engine::Scene& scene = Scene();

    Engine::GameObject& environment = scene.Instantiate(*level.Environment);
    // Recorded before the component check, so an object from a faulty template is still removed
    // with the rest.
    _gameObjects.emplace_back(&environment);
    _environment = environment.GetComponent<Gameplay::Environment>();
    // A missing component is logged and the build goes on, without render settings here and
    // without an aim marker further down.
    if (!_environment) {
        Engine::Log::Error(
            fmt::format("Level '{}': the Environment template has no Environment component", level.Name));
    } else if (const auto& settings = _environment->RenderSettingsConfig()) {
        settings->LoadRenderSettings();
    }

    // Hand is optional, so the reference is cleared first; otherwise a level without one would
    // keep pointing at the previous level's hand. The same goes for _nails below.
    _hand = nullptr;
    if (level.Hand) {
        Engine::GameObject& hand = scene.Instantiate(*level.Hand);
        _hand = hand.GetComponent<Interaction::Hand>();
        if (_hand)
            _hand->SetInteractionResult(level.HandInteractionResult);
        else
            Engine::Log::Error(
                fmt::format("Level '{}': the Hand template has no Hand component", level.Name));
        _gameObjects.emplace_back(&hand);
    }

    if (level.Interactables) _gameObjects.emplace_back(&scene.Instantiate(*level.Interactables));

    _nails = nullptr;
    if (level.Nails) {
        Engine::GameObject& nails = scene.Instantiate(*level.Nails);
        _nails = &nails;
        _gameObjects.emplace_back(&nails);
    }

    // Having a Nails template is what makes a nail level. It switches the two weapon containers in
    // opposite ways, so exactly one is set active, and it selects the blunt aim marker.
    const bool nailLevel = level.Nails != nullptr;
    _weaponSkinContainer.SetActive(!nailLevel);
    _hammerContainer.SetActive(nailLevel);

    Engine::GameObject& path = scene.Instantiate(*level.Path, &_gameplayContainer);
    // The template's own position is where the route stands in the world.
    Engine::Transform& pathTransform = path.GetTransform();
    // Reuses the local position as a world position, which cancels the container's offset. With an
    // unrotated, unscaled container at (0, 0, 5) and a local position of (1, 0, 0), the path moves
    // from (1, 0, 5) to (1, 0, 0).
    pathTransform.SetPosition(pathTransform.LocalPosition());
    _path = path.GetComponent<Gameplay::Path>();
    if (!_path)
        Engine::Log::Error(fmt::format("Level '{}': the Path template has no Path component", level.Name));
    _gameObjects.emplace_back(&path);

    if (_environment) {
        const auto& aim =
            nailLevel ? _environment->AimBluntDecalPrefab() : _environment->AimSharpDecalPrefab();
        if (aim) {
            Engine::GameObject& marker = scene.Instantiate(*aim, &_weaponAimDecalContainerTransform);
            // Drops the offset and rotation of the marker's template, so the marker sits exactly
            // on its container.
            marker.GetTransform().SetLocalPosition(Engine::Vector3(0.f));
            marker.GetTransform().SetLocalRotation(Engine::Quaternion(1.f, 0.f, 0.f, 0.f));
            _gameObjects.emplace_back(&marker);
        }
    }

    // Clears the template's rotation, so the path follows the container's axes; its position, set
    // earlier, is unaffected.
    pathTransform.SetLocalRotation(Engine::Quaternion(1.f, 0.f, 0.f, 0.f));

    // The level's values are copied before the event below, so listeners see those of the new
    // level.
    _hitCountGoal = level.HitCountGoal;
    _missCountGoal = level.MissCountGoal;
    _isAlternativeGameplay = level.AlternativeGameplay;
    _wanderSpeed = level.WanderSpeed;
    _wanderDurationPercentageIncrement = level.WanderDurationPercentageIncrement;
    _skinProgress = level.SkinProgress;
    _levelGoalDescription = level.GoalDescription;

    // Has to stay last: listeners such as the table read the generator's state as soon as this is
    // raised.
    LevelGenerated.Invoke();
}

void LevelGenerator::DestroyContent() {
    for (auto& object : _gameObjects) Engine::Destroy(object);
    // Emptying the list makes a second call harmless, for example Dispose after an earlier clear.
    _gameObjects.clear();
}

}  // namespace Gameplay
