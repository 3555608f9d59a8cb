#pragma once

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Math.h"

namespace Engine {

class Prefab;
class ComponentRegistry;

// What a scene load or an instantiation has just built, handed out before any of it wakes
// (the container injects here).
struct CreatedObjects {
    std::span<GameObject* const> roots;    // the loaded scene's roots, or the one copy
    std::span<GameObject* const> objects;  // every object built, parents before children
    bool sceneLoad = false;
    std::string_view source;  // the asset path of the file or template
};

// Owns every GameObject. Destruction is deferred to the end of the frame; objects built by a load or
// an instantiation wake together once all of them exist (and after the ObjectsCreated hook).
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene game code creates into and destroys from. The first scene made becomes active.
    static Scene* Active();
    static void SetActive(Scene* scene);

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // An object whose transform is a RectTransform (UI).
    GameObject& CreateUIObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Deep copy of a template. With a position and rotation they are the copy's world pose.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // beforeAwake runs after ObjectsCreated and before the copy wakes (a factory's own Construct).
    GameObject& Instantiate(const Prefab& prefab, Transform* parent,
                            const std::function<void(GameObject&)>& beforeAwake);

    // For what the game can do without (effects): the copy, or null when the template cannot be
    // built (a damaged asset inside). The error is logged the first time; later tries are skipped.
    GameObject* TryInstantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr);

    // Builds the objects of a scene file (relative to the asset root) under the existing ones. Throws
    // AssetError, with nothing of the file left behind, when the file is damaged.
    void Load(const std::string& assetPath);
    void Load(const Prefab& sceneData);

    // Marks an object (with its subtree) or a component for destruction at the end of the frame.
    // Null, twice, or a transform (logged) are safe.
    void Destroy(Object* object);
    // Runs the pending destructions now (the loop's late phase; tests call it directly).
    void ProcessDestroyQueue();
    // Destroys every object at once, with OnDisable / OnDestroy.
    void Clear();

    // Start of every awake, enabled component on an active object that has not started yet. The loop
    // runs it before each update; the composition root runs it after the container's initialise pass.
    void RunStartStep();
    void Update();
    void LateUpdate();

    // Nests load-like work: objects created inside wake together when the outermost batch ends.
    void BeginBatch();
    // beforeWake runs after ObjectsCreated, when this ends the outermost batch.
    void EndBatch(bool sceneLoad = false, std::string_view source = {},
                  const std::function<void()>& beforeWake = {});

    // The component types that loading and instantiation use (ComponentRegistry::Default() unless set).
    ComponentRegistry& Registry() const { return *_registry; }
    void SetRegistry(ComponentRegistry& registry) { _registry = &registry; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // First active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return _objects.size(); }

    // Before the objects of a load or an instantiation wake.
    Event<const CreatedObjects&> ObjectsCreated;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class PrefabBuilder;

    GameObject& NewObject(std::string name, Transform* parent, bool rect);
    GameObject& InstantiateImpl(const Prefab& prefab, Transform* parent, const Vector3* position,
                                const Quaternion* rotation,
                                const std::function<void(GameObject&)>* beforeAwake);
    void RegisterComponent(Component& component);
    void OnBecameActive(GameObject& object);
    void OnBecameInactive(GameObject& object);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void SetActiveInHierarchy(GameObject& object, bool parentActive);
    void ReparentRoot(Transform& transform, Transform* oldParent, Transform* newParent);
    void MarkSubtreeDestroying(GameObject& object);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void Sweep();

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Component*> _frameList;  // components that may have Update / LateUpdate
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startRunning;
    std::vector<Object*> _destroyQueue;
    std::vector<Object*> _destroyRunning;
    std::vector<GameObject*> _batchObjects;
    std::set<std::string> _brokenTemplates;  // sources of templates TryInstantiate could not build
    ComponentRegistry* _registry;
    int _batchDepth = 0;
    bool _frameListDirty = false;
    bool _sweepNeeded = false;
};

// Destroys through the object's own scene (deferred to the end of the frame).
void Destroy(Object* object);
template <class T>
void Destroy(const Handle<T>& handle) {
    Destroy(static_cast<Object*>(handle.Get()));
}
// Into the active scene.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : _objects) {
        if (o->_destroyed || (!includeInactive && !o->_activeInHierarchy)) continue;
        for (int i = 0; i < o->ComponentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(&o->ComponentAt(i)); t && !o->ComponentAt(i)._destroyed)
                out.push_back(t);
    }
    return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (auto& o : _objects) {
        if (o->_destroyed || (!includeInactive && !o->_activeInHierarchy)) continue;
        if (T* t = o->template GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace Engine
