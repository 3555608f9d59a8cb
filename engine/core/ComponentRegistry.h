#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/FieldReader.h"
#include "core/GameObject.h"

namespace Engine {

// Component types by the names scene and template files use, with the reader of their designers'
// fields. Modules register into Default() before the scene loads:
//   registry.Register<Finger>("Finger", [](Finger& c, FieldReader& r) { r.Read("_index", c._index); });
// A type derived from a registered one reads its base's fields first with RegisterDerived<T, Base>.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<Component&(GameObject&)> create;       // empty for abstract bases
        std::function<void(Component&, FieldReader&)> read;  // may be empty
        std::function<Component*(const GameObject&)> find;   // first component of this type or derived
    };

    static ComponentRegistry& Default();

    template <class T>
    ComponentRegistry& Register(std::string name, std::function<void(T&, FieldReader&)> reader = {});
    template <class T, class Base>
    ComponentRegistry& RegisterDerived(std::string name, std::function<void(T&, FieldReader&)> reader = {});
    // Fields of an abstract base (no name, cannot be created from a file).
    template <class T>
    ComponentRegistry& RegisterBase(std::function<void(T&, FieldReader&)> reader);

    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    // Runs the registered reader of T (and so of its bases) on a component.
    template <class T>
    void ReadAs(T& component, FieldReader& reader) const;
    std::vector<std::string> Names() const;

private:
    Entry& Put(std::string name, std::type_index type);
    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<std::string, Entry*> _byName;
    std::unordered_map<std::type_index, Entry*> _byType;
};

template <class T>
ComponentRegistry& ComponentRegistry::Register(std::string name,
                                               std::function<void(T&, FieldReader&)> reader) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Entry& e = Put(std::move(name), typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        e.create = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
    } else {
        e.create = nullptr;
    }
    e.read = reader ? std::function<void(Component&, FieldReader&)>(
                          [reader](Component& c, FieldReader& r) { reader(static_cast<T&>(c), r); })
                    : nullptr;
    e.find = [](const GameObject& o) -> Component* { return o.GetComponent<T>(); };
    return *this;
}

template <class T, class Base>
ComponentRegistry& ComponentRegistry::RegisterDerived(std::string name,
                                                      std::function<void(T&, FieldReader&)> reader) {
    static_assert(std::is_base_of_v<Base, T>, "RegisterDerived<T, Base> needs T derived from Base");
    return Register<T>(std::move(name), [this, reader](T& c, FieldReader& r) {
        ReadAs<Base>(c, r);
        if (reader) reader(c, r);
    });
}

template <class T>
ComponentRegistry& ComponentRegistry::RegisterBase(std::function<void(T&, FieldReader&)> reader) {
    Entry& e = Put({}, typeid(T));
    e.create = nullptr;
    e.read = [reader](Component& c, FieldReader& r) { reader(static_cast<T&>(c), r); };
    e.find = [](const GameObject& o) -> Component* { return o.GetComponent<T>(); };
    return *this;
}

template <class T>
void ComponentRegistry::ReadAs(T& component, FieldReader& reader) const {
    const Entry* e = Find(typeid(T));
    if (!e) throw std::logic_error("No field reader registered for " + ShortTypeName(typeid(T)));
    if (e->read) e->read(component, reader);
}

}  // namespace Engine
