/*
 * Runs the lifetime of a tree of objects and their components: creation, waking, per-frame calls
 * and deferred destruction. A new component is awoken, enabled and queued for Start once its
 * object is active and outside a batch; a batch holds this back until everything in it has been
 * built. Frame calls check flags on the components, so most state changes take effect without
 * touching the lists. Destruction goes in stages: a request is queued, teardown runs the callbacks
 * and sets flags, and a sweep drops the pointers and frees the memory. Callbacks may re-enter
 * these methods, which shapes the order of many steps.
 */
#include "core/Scene.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "core/ComponentRegistry.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/PrefabBuilder.h"
#include "core/RectTransform.h"
#include "core/Resources.h"

namespace Engine {

namespace {
// Taken by the first scene constructed while it is null, and cleared when the scene it points to
// dies; another living scene does not move up by itself.
Scene* g_activeScene = nullptr;

// A failing behaviour is logged and the frame goes on, as players expect from a game.
template <class F>
void Guarded(Component& c, const char* method, F&& call) {
    // Stops exceptions derived from std::exception only; anything else thrown travels on to the
    // caller.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{}.{} on '{}' failed: {}", c.TypeName(), method, c.GetGameObject().Name(),
                               e.what()));
    }
}
}  // namespace

// Lifecycle calls go through this class, which is a friend of Component (the virtuals are protected).
class ComponentCalls {
public:
    static void Awake(Component& c) {
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    static void Start(Component& c) {
        Guarded(c, "Start", [&] { c.Start(); });
    }
    static void OnEnable(Component& c) {
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
    static void OnDisable(Component& c) {
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    static void Update(Component& c) {
        Guarded(c, "Update", [&] { c.Update(); });
    }
    static void LateUpdate(Component& c) {
        Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
    }
    static void OnDestroy(Component& c) {
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
};

Scene::Scene() : _registry(&ComponentRegistry::Default()) {
    if (!g_activeScene) g_activeScene = this;
    _frameList.reserve(256);
    _startQueue.reserve(64);
    _startRunning.reserve(64);
    _destroyQueue.reserve(64);
    _destroyRunning.reserve(64);
}

Scene::~Scene() {
    // Runs before the pointer is cleared, so OnDestroy code that asks for Active() can still find
    // this scene.
    Clear();
    if (g_activeScene == this) g_activeScene = nullptr;
}

Scene* Scene::Active() {
    return g_activeScene;
}
void Scene::SetActive(Scene* scene) {
    g_activeScene = scene;
}

// Links the object twice: _objects owns it, while _roots or the parent's child list holds a plain
// pointer for the hierarchy. An object is in _roots exactly while it has no parent.
GameObject& Scene::NewObject(std::string name, Transform* parent, bool rect) {
    if (parent && &parent->GetScene() != this) {
        Log::Error("Cannot create '" + name + "' under an object of another scene; it is made a root");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name), rect));
    GameObject& object = *owned;
    _objects.push_back(std::move(owned));
    Transform& t = object.GetTransform();
    if (parent) {
        t._parent = parent;
        parent->_children.push_back(&t);
        // The parent's state is copied straight into the flag, so a child made under an inactive
        // parent starts out inactive.
        object._activeInHierarchy = parent->GetGameObject()._activeInHierarchy;
    } else {
        _roots.push_back(&t);
    }
    if (_batchDepth > 0) {
        // Keeps the object's components asleep, even those added later in the batch, until the
        // outermost EndBatch clears the flag.
        object._awaitingBatch = true;
        _batchObjects.push_back(&object);
    }
    return object;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

// The component joins the frame list even if its object is inactive; Update and LateUpdate decide
// by its flags whether to call it.
void Scene::RegisterComponent(Component& c) {
    GameObject& object = c.GetGameObject();
    if (object._destroyed) {
        // Added while its object is torn down: it goes with the object, unseen by the frame.
        c._destroyRequested = c._destroyed = true;
        return;
    }
    c._inFrameList = true;
    _frameList.push_back(&c);
    // A component left asleep here is woken later through OnBecameActive, either by EndBatch or
    // when its object is activated.
    if (object._awaitingBatch || !object._activeInHierarchy || object._destroyed) return;
    WakeComponent(c);
}

// Awake does not depend on _enabled: a disabled component on an active object is awoken too, and
// only its OnEnable and Start wait.
void Scene::WakeComponent(Component& c) {
    if (c._destroyed) return;
    if (!c._awoken) {
        // Set before the call, so an Awake that throws or leads back here is not run a second
        // time.
        c._awoken = true;
        ComponentCalls::Awake(c);
    }
    EnableComponent(c);
}

// _enabled is what was asked for, _enabledState what the component has been told. Checking the
// latter first makes OnEnable and OnDisable alternate, however often this is called.
void Scene::EnableComponent(Component& c) {
    if (c._enabledState || c._destroyed || !c._enabled || !c._awoken || !c.GetGameObject()._activeInHierarchy)
        return;
    c._enabledState = true;
    ComponentCalls::OnEnable(c);
    // OnEnable may already have switched the component off again; RunStartStep tests the state
    // once more before it calls Start.
    QueueStart(c);
}

// A component that never got OnEnable gets no OnDisable either, so callers need not check first.
void Scene::DisableComponent(Component& c) {
    if (!c._enabledState) return;
    c._enabledState = false;
    ComponentCalls::OnDisable(c);
}

// _startQueued prevents a second queue entry when a component is switched off and on again before
// its Start.
void Scene::QueueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _startQueue.push_back(&c);
}

void Scene::OnBecameActive(GameObject& object) {
    if (object._awaitingBatch || object._destroyed) return;
    // Index loop: Awake may add components to this very object.
    for (std::size_t i = 1; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (!object._activeInHierarchy) return;  // deactivated by an earlier component
        WakeComponent(c);
    }
}

void Scene::OnBecameInactive(GameObject& object) {
    // Components stay awoken, so a later activation calls OnEnable but not Awake.
    for (std::size_t i = 1; i < object._components.size(); ++i) DisableComponent(*object._components[i]);
}

void Scene::SetActiveInHierarchy(GameObject& object, bool parentActive) {
    // Flags of the whole subtree first, so callbacks see a consistent hierarchy.
    std::vector<GameObject*> changed;
    auto visit = [&](auto& self, GameObject& o, bool above) -> void {
        bool now = above && o._activeSelf;
        // Nothing below an object can change if the object itself does not. If a parent is
        // switched off while its child has _activeSelf false, the child was inactive already and
        // its subtree is skipped.
        if (now == o._activeInHierarchy) return;
        o._activeInHierarchy = now;
        changed.push_back(&o);
        const Transform& t = o.GetTransform();
        for (Transform* child : t._children) self(self, child->GetGameObject(), now);
    };
    visit(visit, object, parentActive);
    for (GameObject* o : changed) {
        if (o->_destroyed) continue;
        // Reads the flag anew because an earlier callback may have switched this object back. Such
        // a switch has done its own calls already, and the _enabledState checks keep them from
        // being repeated.
        if (o->_activeInHierarchy) {
            OnBecameActive(*o);
        } else {
            OnBecameInactive(*o);
        }
    }
}

// Keeps _roots in step with a parent change; an object that loses its parent goes to the end of
// the roots.
void Scene::ReparentRoot(Transform& transform, Transform* oldParent, Transform* newParent) {
    if (!oldParent) std::erase(_roots, &transform);
    if (!newParent) _roots.push_back(&transform);
}

void Scene::RunStartStep() {
    // Starts may create components that want their own Start before the next update; a few rounds
    // cover that without letting a component that keeps spawning hang the frame.
    for (int round = 0; round < 8 && !_startQueue.empty(); ++round) {
        // Components queued by a Start land in the other vector and wait for the next round, so
        // the list being walked does not grow. Whatever is left after eight rounds stays queued
        // for the next call.
        std::swap(_startQueue, _startRunning);
        for (std::size_t i = 0; i < _startRunning.size(); ++i) {
            Component* c = _startRunning[i];
            // Cleared before the checks, so a component skipped for being disabled can be queued
            // again by its next OnEnable.
            c->_startQueued = false;
            if (c->_destroyed || c->_started || !c->_enabledState) continue;  // re-queued when enabled
            c->_started = true;
            ComponentCalls::Start(*c);
        }
        _startRunning.clear();
    }
}

void Scene::Update() {
    RunStartStep();
    // The count is fixed up front: a component added by an Update is appended behind it and is
    // first considered in the next frame. Access is by index because the append may move the
    // vector's storage.
    const std::size_t count = _frameList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _frameList[i];
        if (!c->_wantsUpdate || !c->_enabledState || !c->_started || c->_destroyed) continue;
        ComponentCalls::Update(*c);
        // The entry is not erased here, since that would shift the ones still to be visited;
        // LateUpdate cleans up after its own loop.
        if (!c->_wantsUpdate) _frameListDirty = true;
    }
}

void Scene::LateUpdate() {
    const std::size_t count = _frameList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _frameList[i];
        if (!c->_wantsLateUpdate || !c->_enabledState || !c->_started || c->_destroyed) continue;
        ComponentCalls::LateUpdate(*c);
        if (!c->_wantsLateUpdate) _frameListDirty = true;
    }
    if (_frameListDirty) {
        _frameListDirty = false;
        std::erase_if(_frameList, [](Component* c) {
            // A component that still wants one of the two calls stays in the list.
            bool drop = !c->_wantsUpdate && !c->_wantsLateUpdate;
            if (drop) c->_inFrameList = false;
            return drop;
        });
    }
}

void Scene::BeginBatch() {
    ++_batchDepth;
}

// Only the call that closes the outermost batch does any work. An inner one just lowers the depth,
// leaves its objects in _batchObjects and does not use its arguments.
void Scene::EndBatch(bool sceneLoad, std::string_view source, const std::function<void()>& beforeWake) {
    if (_batchDepth == 0 || --_batchDepth > 0) return;
    // The depth is zero by now, so objects made by the hooks below are not part of this batch.
    std::vector<GameObject*> objects = std::move(_batchObjects);
    _batchObjects.clear();
    std::vector<GameObject*> roots;
    for (GameObject* o : objects) {
        Transform* parent = o->GetTransform().Parent();
        // A root here is an object whose parent is not waiting in the same batch. A copy placed
        // under an existing object therefore counts as a root although it has a parent.
        if (!parent || !parent->GetGameObject()._awaitingBatch) roots.push_back(o);
    }
    try {
        ObjectsCreated.Invoke(CreatedObjects{roots, objects, sceneLoad, source});
        if (beforeWake) beforeWake();
    } catch (...) {
        // Half-injected objects must not wake; they go at the end of the frame.
        for (GameObject* o : objects) o->_awaitingBatch = false;
        for (GameObject* r : roots) Destroy(r);
        throw;
    }
    // All flags fall before the first Awake, so an Awake that adds a component to a later object
    // of the batch, or activates one, works at once.
    for (GameObject* o : objects) o->_awaitingBatch = false;
    // An object woken early by another one's Awake passes through here again without a second
    // Awake or OnEnable.
    for (GameObject* o : objects)
        if (o->_activeInHierarchy && !o->_destroyed) OnBecameActive(*o);
}

GameObject& Scene::InstantiateImpl(const Prefab& prefab, Transform* parent, const Vector3* position,
                                   const Quaternion* rotation,
                                   const std::function<void(GameObject&)>* beforeAwake) {
    // Checked before the batch opens, so this failure has no objects or batch depth to undo.
    if (std::size_t roots = prefab.Roots().size(); roots != 1) {
        AssetError error(prefab.Source(), "", "objects",
                         "a template needs exactly one root object, it has " + std::to_string(roots));
        Log::Error(error.what());
        throw error;
    }
    BeginBatch();
    GameObject* root = nullptr;
    try {
        PrefabBuilder builder(*this, *_registry);
        root = builder.Build(prefab, parent).front();
    } catch (const AssetError& e) {
        Log::Error(e.what());
        EndBatch();
        throw;
    } catch (...) {
        // The depth must come down on failure as well, or objects created later would never wake.
        EndBatch();
        throw;
    }
    // The pose is set while the copy still sleeps, so Awake already sees the final position.
    if (position) root->GetTransform().SetPosition(*position);
    if (rotation) root->GetTransform().SetRotation(*rotation);
    std::function<void()> injection;
    if (beforeAwake && *beforeAwake) injection = [&] { (*beforeAwake)(*root); };
    // At depth 1 this batch is the outermost, and EndBatch runs the injection after
    // ObjectsCreated. At depth 2, as in an instantiation during a load, EndBatch would return
    // early and drop it, so it runs here instead.
    if (_batchDepth > 1 && injection) injection();  // an outer batch wakes it later
    EndBatch(false, prefab.Source(), _batchDepth > 1 ? std::function<void()>() : injection);
    return *root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    return InstantiateImpl(prefab, parent, nullptr, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return InstantiateImpl(prefab, parent, &position, &rotation, nullptr);
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent,
                               const std::function<void(GameObject&)>& beforeAwake) {
    return InstantiateImpl(prefab, parent, nullptr, nullptr, &beforeAwake);
}

GameObject* Scene::TryInstantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
    // Failures are remembered by source path for the life of this scene; Clear does not forget
    // them.
    if (_brokenTemplates.count(prefab.Source())) return nullptr;
    try {
        return &InstantiateImpl(prefab, parent, &position, &rotation, nullptr);
    } catch (const std::exception& e) {
        _brokenTemplates.insert(prefab.Source());
        Log::Error(fmt::format("The template {} cannot be built and is skipped from now on: {}",
                               prefab.Source(), e.what()));
        return nullptr;
    }
}

void Scene::Load(const std::string& assetPath) {
    Load(*Resources::Load<Prefab>(assetPath));
}

// Unlike a template, a scene file may have any number of roots.
void Scene::Load(const Prefab& sceneData) {
    BeginBatch();
    try {
        PrefabBuilder builder(*this, *_registry);
        builder.Build(sceneData, nullptr);
    } catch (const AssetError& e) {
        Log::Error(e.what());
        EndBatch();
        throw;
    } catch (...) {
        EndBatch();
        throw;
    }
    EndBatch(true, sceneData.Source());
}

void Scene::Destroy(Object* object) {
    if (!object) return;
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        // Teardown marks the whole subtree, so a request made from OnDestroy for a part of the
        // dying object ends here.
        if (o->_destroyRequested) return;
        if (&o->GetScene() != this) {
            // The request has to enter the queue of the scene that owns the object, because that
            // scene frees it.
            o->GetScene().Destroy(o);
            return;
        }
        // Children are not marked until teardown, so they can still be queued on their own in the
        // meantime.
        o->_destroyRequested = true;
        _destroyQueue.push_back(o);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c || c->_destroyRequested) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Cannot destroy the transform of '" + c->GetGameObject().Name() +
                   "'; destroy the object instead");
        return;
    }
    if (&c->GetScene() != this) {
        c->GetScene().Destroy(c);
        return;
    }
    c->_destroyRequested = true;
    _destroyQueue.push_back(c);
}

void Scene::MarkSubtreeDestroying(GameObject& object) {
    object._destroyRequested = true;
    for (auto& c : object._components) c->_destroyRequested = true;
    for (Transform* child : object.GetTransform()._children)
        if (!child->GetGameObject()._destroyed) MarkSubtreeDestroying(child->GetGameObject());
}

// Works in two passes over the subtree, parents first: all callbacks, then all _destroyed flags. A
// callback thus still finds the other objects of the subtree undestroyed.
void Scene::TearDown(GameObject& object) {
    MarkSubtreeDestroying(object);
    // Collected beforehand, because callbacks may change the child lists. An object attached
    // during the callbacks is not in this list; Sweep finds it by its destroyed parent.
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& o) -> void {
        if (o._destroyed) return;
        subtree.push_back(&o);
        for (Transform* child : o.GetTransform()._children) self(self, child->GetGameObject());
    };
    collect(collect, object);
    for (GameObject* o : subtree) {
        for (std::size_t i = 1; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._destroyed) continue;
            DisableComponent(c);
            // OnDestroy is the counterpart of Awake: a component on an object that was never
            // active gets neither.
            if (c._awoken) ComponentCalls::OnDestroy(c);
        }
    }
    for (GameObject* o : subtree) {
        o->_destroyed = true;
        o->_activeInHierarchy = false;
        for (auto& c : o->_components) c->_destroyed = true;
    }
    // Only the top object is unlinked. The links inside the subtree stay, as all of it is freed
    // together.
    Transform& t = object.GetTransform();
    if (Transform* parent = t._parent) {
        std::erase(parent->_children, &t);
        t._parent = nullptr;
    } else {
        std::erase(_roots, &t);
    }
    _sweepNeeded = true;
}

// The frame list and start queue may still point to the component, so it is only flagged here and
// freed by Sweep.
void Scene::TearDown(Component& c) {
    c._destroyRequested = true;
    DisableComponent(c);
    if (c._awoken) ComponentCalls::OnDestroy(c);
    c._destroyed = true;
    _sweepNeeded = true;
}

void Scene::Sweep() {
    if (!_sweepNeeded) return;
    _sweepNeeded = false;
    // Objects parented under a dying object after its teardown began go with it.
    for (bool again = true; again;) {
        again = false;
        // By index, because teardown callbacks may create objects and so grow _objects.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            GameObject& o = *_objects[i];
            Transform* parent = o.GetTransform()._parent;
            if (!o._destroyed && parent && parent->GetGameObject()._destroyed) {
                TearDown(o);
                again = true;
            }
        }
    }
    // Plain pointers must leave the lists while their targets are still allocated, since the test
    // reads a flag in the target.
    auto dead = [](Component* c) { return c->_destroyed; };
    std::erase_if(_frameList, dead);
    std::erase_if(_startQueue, dead);
    std::erase_if(_batchObjects, [](GameObject* o) { return o->_destroyed; });
    std::vector<std::unique_ptr<Component>> graveyard;
    for (auto& o : _objects) {
        if (o->_destroyed) continue;
        for (auto& c : o->_components)
            if (c->_destroyed) graveyard.push_back(std::move(c));
        std::erase(o->_components, nullptr);
    }
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    for (auto& o : _objects)
        if (o->_destroyed) deadObjects.push_back(std::move(o));
    std::erase(_objects, nullptr);
    // Freed last, so destructors never see a half-swept scene.
    graveyard.clear();
    deadObjects.clear();
}

void Scene::ProcessDestroyQueue() {
    // Requests made by OnDestroy callbacks are handled in a further round of the same call; after
    // 32 rounds the rest waits for the next call.
    for (int round = 0; round < 32 && (!_destroyQueue.empty() || _sweepNeeded); ++round) {
        std::swap(_destroyQueue, _destroyRunning);
        for (std::size_t i = 0; i < _destroyRunning.size(); ++i) {
            Object* target = _destroyRunning[i];
            if (auto* o = dynamic_cast<GameObject*>(target)) {
                // If a parent and its child are both queued, the parent's teardown flags the child
                // and the child's own entry is skipped here. Its memory is still valid, as Sweep
                // runs after the loop.
                if (!o->_destroyed) TearDown(*o);
            } else if (auto* c = static_cast<Component*>(target); !c->_destroyed) {
                TearDown(*c);
            }
        }
        _destroyRunning.clear();
        Sweep();
    }
}

void Scene::Clear() {
    // OnDestroy may create new objects, hence the rounds. Any that remain after eight are freed
    // below without callbacks.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        // Pending targets are about to be freed with everything else, so their entries must not
        // outlive them.
        _destroyQueue.clear();
        // A copy, because TearDown removes each root from _roots.
        std::vector<Transform*> roots = _roots;
        for (Transform* r : roots)
            if (!r->GetGameObject()._destroyed) TearDown(r->GetGameObject());
        for (auto& o : _objects)
            if (!o->_destroyed && !o->GetTransform()._parent) TearDown(*o);
        Sweep();
    }
    _destroyQueue.clear();
    _startQueue.clear();
    _frameList.clear();
    _roots.clear();
    _objects.clear();
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : _objects)
        if (!o->_destroyed && o->_activeInHierarchy && o->Name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (Transform* t : _roots)
        if (!t->GetGameObject()._destroyed) out.push_back(&t->GetGameObject());
    return out;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    // A parent decides the scene; the active one is used only without a parent.
    Scene* scene = parent ? &parent->GetScene() : Scene::Active();
    if (!scene) throw std::logic_error("Instantiate needs an active scene");
    return scene->Instantiate(prefab, parent);
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    Scene* scene = parent ? &parent->GetScene() : Scene::Active();
    if (!scene) throw std::logic_error("Instantiate needs an active scene");
    return scene->Instantiate(prefab, position, rotation, parent);
}

void Destroy(Object* object) {
    if (!object) return;
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        o->GetScene().Destroy(o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->GetScene().Destroy(c);
    }
}

}  // namespace Engine
