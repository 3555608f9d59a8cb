/*
 * Declares the scene tree's node and defines the templates that add and look up components.
 * Lookups walk the component list with dynamic_cast, so a base class finds its derived types, and
 * they skip components marked destroyed. Searches through the tree follow the transforms, going
 * down through children or up through parents. The Component versions at the end forward to the
 * owning object, and stand here because they need the full GameObject type.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Transform.h"

namespace Engine {

class RectTransform;

// A node of the scene tree. Owns its components (the transform first); the scene owns the objects.
// Created only through the Scene (CreateGameObject, Instantiate, loading).
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Transform& GetTransform() const { return *_transform; }
    // The transform as a RectTransform, or nullptr for a plain object.
    RectTransform* GetRectTransform() const;
    Scene& GetScene() const { return *_scene; }

    // The object's own switch, which can be true while ActiveInHierarchy is false because of an
    // inactive parent.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    // True from Destroy until the object is gone at the end of the frame.
    bool IsDestroying() const { return _destroyRequested; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // On this object only.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts with this object, then goes up to the root. Inactive objects are searched too, unlike
    // in the default search through children.
    template <class T>
    T* GetComponentInParent() const;

    // Counts the transform, and also components marked destroyed that are still in the list.
    // ComponentAt does no bounds check, so the index must be from 0 to ComponentCount() - 1.
    int ComponentCount() const { return int(_components.size()); }
    Component& ComponentAt(int index) const { return *_components[std::size_t(index)]; }

private:
    friend class Scene;
    friend class PrefabBuilder;
    GameObject(Scene& scene, std::string name, bool rectTransform);
    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Scene* _scene;
    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _awaitingBatch = false;  // built by a load or instantiation that has not woken it yet
    bool _destroyRequested = false;
    // Once set, SetActive does nothing.
    bool _destroyed = false;
    // Not owning: it points to the transform held in _components, which spares a search on each
    // access.
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "the transform comes with the object");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties owned. It stays valid as the list grows, because the list
    // holds pointers and the component itself does not move. The scene has already registered the
    // component when the caller gets this reference, so values set through it come after
    // registration.
    T& ref = *owned;
    AttachComponent(std::move(owned));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    // With several matches the first in the list wins. Asking for Transform also finds a
    // RectTransform.
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, even when it is the starting object
    // and holds a match itself.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    const Transform& t = *_transform;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (T* found = t.GetChild(i)->GetGameObject().template GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

// Appends to one shared list through the whole recursion, so no lists are built and joined per
// child. The order is parent before children, and siblings in child order.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    const Transform& tr = *_transform;
    for (int i = 0; i < tr.ChildCount(); ++i)
        tr.GetChild(i)->GetGameObject().CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->Parent())
        if (T* found = t->GetGameObject().template GetComponent<T>()) return found;
    return nullptr;
}

// Needs _gameObject, which AttachComponent sets after the component has been constructed, so a
// component's constructor cannot use these lookups.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace Engine
