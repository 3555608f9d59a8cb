/*
 * Declares the installer that holds the scene's references and turns them into container bindings.
 * Register fills the private fields from the scene, InstallBindings uses them, and the three
 * private helpers each bind or declare one group.
 */
#pragma once

#include <memory>

#include "Effects/AudioReactor.h"
#include "Gameplay/GameplayReactor.h"
#include "di/Installer.h"

namespace Engine {
class Container;
class GameObject;
class Prefab;
class Transform;
class ComponentRegistry;
}  // namespace Engine
namespace Gameplay {
struct LevelsSequence;
}
namespace Skins {
struct SkinsSequence;
}

namespace Starting {

// The composition root: every game service, the state machine, the bus messages, the settings
// command, the shop-cell factory and the attack-reaction pool, bound in this order.
class GameInstaller final : public Engine::MonoInstaller {
public:
    // Expects every field below to be set, as Register demands.
    void InstallBindings(Engine::Container& container) override;

    // Call before the scene loads, so that the loader knows the type.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void InstallStates(Engine::Container& container);
    void InstallCommands(Engine::Container& container);
    void InstallSignals(Engine::Container& container);

    // Raw pointers to objects of the scene; the installer does not delete them.
    Engine::Transform* _gameplayContainer = nullptr;
    Engine::Transform* _weaponContainerTransform = nullptr;
    Engine::Transform* _weaponTransform = nullptr;
    Engine::Transform* _weaponSkinContainerTransform = nullptr;
    Engine::GameObject* _hammerContainer = nullptr;
    Engine::Transform* _hammerRotatorTransform = nullptr;
    Engine::Transform* _weaponAimDecalContainerTransform = nullptr;
    // Prefabs and assets are shared and read-only here.
    std::shared_ptr<const Engine::Prefab> _shopSkinCellPrefab;
    std::shared_ptr<const Engine::Prefab> _attackReactionPrefab;
    std::shared_ptr<const Gameplay::LevelsSequence> _levelsSequence;
    std::shared_ptr<const Skins::SkinsSequence> _skinsSequence;
    // A nested type cannot be forward-declared, hence the full includes for both settings types.
    std::shared_ptr<const Gameplay::GameplayReactor::Settings> _gameplaySettings;
    std::shared_ptr<const Effects::AudioReactor::Settings> _audioSettings;
};

}  // namespace Starting
