#pragma once

#include <memory>
#include <string>

namespace Engine {
class Prefab;
class Sprite;
}  // namespace Engine

namespace Skins {

// The designers' asset of one weapon skin. Index is its identity: the suffix of its stored state key,
// the stored selected skin and the key of every comparison between skins. Name is the asset's file
// name, what analytics reports.
struct Skin {
    std::string Name;
    int Index = 0;
    std::shared_ptr<const Engine::Sprite> Icon;        // shown for an owned skin
    std::shared_ptr<const Engine::Sprite> Silhouette;  // shown for an unlocked skin that is not owned
    std::shared_ptr<const Engine::Prefab> Prefab;      // the weapon template, a Weapon at its root
};

}  // namespace Skins
