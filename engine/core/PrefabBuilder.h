#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "core/ComponentRegistry.h"
#include "core/Prefab.h"

namespace Engine {

class Scene;

// Builds the objects of a Prefab into a scene in two passes: first every object and component (so
// references may point forwards), then transforms and fields. Runs inside a scene batch, so nothing
// wakes here. On an error everything built is removed at once and AssetError is thrown.
class PrefabBuilder {
public:
    PrefabBuilder(Scene& scene, const ComponentRegistry& registry) : _scene(scene), _registry(registry) {}

    // The prefab's root objects, under parent.
    std::vector<GameObject*> Build(const Prefab& prefab, Transform* parent);

private:
    struct Built {
        GameObject* object;
        const Prefab* prefab;
        const Prefab::ObjectData* data;
        const ObjectIds* ids;
        bool instance;  // the placement of a nested template: only overrides
        std::vector<std::pair<Component*, const Prefab::ComponentData*>> components;
        std::vector<const ComponentRegistry::Entry*> entries;
    };
    std::vector<GameObject*> Create(const Prefab& prefab, Transform* parent, ObjectIds& ids, int depth);
    void ReadFields(const Built& built);
    void Discard();

    Scene& _scene;
    const ComponentRegistry& _registry;
    std::deque<ObjectIds> _idMaps;
    std::vector<Built> _built;
    std::vector<GameObject*> _created;
    std::vector<std::shared_ptr<Prefab>> _nested;
};

}  // namespace Engine
