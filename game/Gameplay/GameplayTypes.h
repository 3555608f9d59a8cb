#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Gameplay {

// Makes the gameplay components, data assets (Level, LevelsSequence, GameplayReactor settings) and
// enumerations readable from scene, template and asset files, with the render and physics components
// the gameplay templates are made of. Safe to call more than once.
void RegisterGameplayTypes(Engine::ComponentRegistry& registry);
void RegisterGameplayTypes();

}  // namespace Gameplay
