#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/Handle.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;

// Base of every behaviour attached to a GameObject. Lifecycle: constructed (the container may call the
// derived Construct next) -> Awake (when its object is first active) -> OnEnable -> Start (before its
// first Update, or in the scene's start step) -> Update/LateUpdate -> OnDisable -> OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // True while the component takes part in the frame: enabled on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enabledState; }

    // Type name for logs and errors (demangled C++ name without namespaces).
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // The base versions only tell the scene that this type has no per-frame work, so it stops calling.
    virtual void Update() { _wantsUpdate = false; }
    virtual void LateUpdate() { _wantsLateUpdate = false; }
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentCalls;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable has not
    bool _destroyRequested = false;
    bool _destroyed = false;
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
    bool _inFrameList = false;
};

// A human-readable type name ("Finger" for Gameplay::Interaction::Finger).
std::string ShortTypeName(const std::type_info& type);
std::string ShortTypeName(std::type_index type);

}  // namespace Engine
