/*
 * Reaches a component's transform and scene through its owning GameObject, passes enable changes
 * on to the scene, and derives readable type names.
 */
#include "core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "core/GameObject.h"
#include "core/Scene.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}
Scene& Component::GetScene() const {
    return _gameObject->GetScene();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // The new flag is already stored here; the scene is told at once only for an awoken component
    // on an active object.
    if (_destroyed || !_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    Scene& scene = _gameObject->GetScene();
    if (value) {
        scene.EnableComponent(*this);
    } else {
        scene.DisableComponent(*this);
    }
}

std::string Component::TypeName() const {
    return ShortTypeName(typeid(*this));
}

std::string ShortTypeName(const std::type_info& type) {
    return ShortTypeName(std::type_index(type));
}

std::string ShortTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Namespaces make log lines long; the last name is enough to recognise the type.
    std::size_t templateAt = name.find('<');
    std::string head = name.substr(0, templateAt);
    // Searching only before the first '<' keeps template arguments whole: Engine::Event<Foo::Bar>
    // gives Event<Foo::Bar>, while a search of the full name would give Bar>.
    std::size_t cut = head.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace Engine
