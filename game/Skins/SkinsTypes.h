#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Skins {

// Makes Weapon loadable from template files and the Skin and SkinsSequence assets readable
// ("skins/Skins.json"). Safe to call more than once.
void RegisterSkinsTypes(Engine::ComponentRegistry& registry);
void RegisterSkinsTypes();

}  // namespace Skins
