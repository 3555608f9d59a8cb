/*
 * Builds an object around its transform, and passes activation changes and newly attached
 * components on to the scene.
 */
#include "core/GameObject.h"

#include "core/RectTransform.h"
#include "core/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name, bool rectTransform)
    : _scene(&scene), _name(std::move(name)) {
    std::unique_ptr<Transform> transform = rectTransform
                                               ? std::unique_ptr<Transform>(std::make_unique<RectTransform>())
                                               : std::make_unique<Transform>();
    // The transform is wired up by hand and marked as awoken, since it does not go through
    // AttachComponent and RegisterComponent.
    _transform = transform.get();
    _transform->_gameObject = this;
    _transform->_awoken = true;
    _transform->_wantsUpdate = _transform->_wantsLateUpdate = false;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

RectTransform* GameObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(_transform);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value || _destroyed) return;
    _activeSelf = value;
    Transform* parent = _transform->Parent();
    // A root has no parent to hold it back, so true is passed; under an inactive parent it is
    // false.
    _scene->SetActiveInHierarchy(*this, parent ? parent->GetGameObject()._activeInHierarchy : true);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    // Ownership and the back pointer are set before the scene sees the component.
    _components.push_back(std::move(component));
    _scene->RegisterComponent(c);
}

}  // namespace Engine
