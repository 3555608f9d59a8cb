#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Effects {

// Makes OffsetRandomizer loadable from template files and AudioReactor::Settings readable as an
// inline field (ten references to the scene's audio sources). Safe to call more than once.
void RegisterEffectsTypes(Engine::ComponentRegistry& registry);
void RegisterEffectsTypes();

}  // namespace Effects
