#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RectTransform.h"

namespace Engine {
class GameObject;
class Prefab;
class Scene;
}  // namespace Engine

namespace Gameplay {
struct Level;
}

namespace LevelCheck {

// One thing wrong in the designers' data, with the file and the field that hold it.
struct Fault {
    std::string file;
    std::string field;
    std::string problem;
    std::string Text() const;
};

// Loads the level sequence, every level and every template they name the way the game does, and
// reports what would break a level or make it unwinnable.
class LevelChecker {
public:
    LevelChecker();
    ~LevelChecker();

    // The sequence and all its levels (paths relative to the asset root).
    void CheckSequence(const std::string& sequencePath);
    // One level given in memory (what a file of that name would hold).
    void CheckLevel(const Gameplay::Level& level, const std::string& file);
    void CheckReactorSettings(const std::string& settingsPath);

    const std::vector<Fault>& Faults() const { return _faults; }

    // The screen part every level must fit in, in canvas units from the bottom left; by default the
    // one the shipped screens leave free.
    void SetPlayArea(const Engine::Rect& area) { _playArea = area; }
    const Engine::Rect& PlayArea() const { return _playArea; }

private:
    void Add(std::string file, std::string field, std::string problem);
    Engine::GameObject* Build(const Engine::Prefab& prefab);
    void CheckResult(int value, const std::string& file, const std::string& field);
    // Returns the most counted hits the level's objects can give (-1 for no limit).
    int CheckPieces(const Engine::Prefab& prefab, const std::string& field);
    void CheckEnvironment(const Engine::Prefab& prefab, const std::string& levelFile);
    void CheckHand(const Engine::Prefab& prefab, bool nailLevel, const std::string& levelFile);
    int CheckRoute(const Engine::Prefab& prefab, const Gameplay::Level& level, const std::string& levelFile,
                   Engine::GameObject** built);
    // Everything the player must see, hit or avoid lies inside the play area at the reference size.
    void CheckFraming(const Gameplay::Level& level, const std::string& levelFile, Engine::GameObject* route);
    void CheckEffectRemovesItself(const std::shared_ptr<const Engine::Prefab>& effect,
                                  const std::string& file, const std::string& field);

    std::unique_ptr<Engine::Scene> _scene;
    Engine::Rect _playArea;
    std::vector<Fault> _faults;
};

}  // namespace LevelCheck
