/*
 * Keeps one list of entries with two indexes into it, by name and by type; Put fills both and the
 * Find overloads return null for an unknown key.
 */
#include "core/ComponentRegistry.h"

#include <algorithm>

namespace Engine {

ComponentRegistry& ComponentRegistry::Default() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::Entry& ComponentRegistry::Put(std::string name, std::type_index type) {
    // Registering again replaces in place, so entries found earlier stay valid.
    Entry* entry = nullptr;
    // An unnamed registration reuses the type's entry only if that is unnamed too, so it never
    // overwrites a named one.
    if (!name.empty()) {
        if (auto it = _byName.find(name); it != _byName.end()) entry = it->second;
    } else if (auto it = _byType.find(type); it != _byType.end() && it->second->name.empty()) {
        entry = it->second;
    }
    if (!entry) {
        _entries.push_back(std::make_unique<Entry>());
        entry = _entries.back().get();
    }
    entry->name = name;
    entry->type = type;
    if (!name.empty()) _byName[name] = entry;
    // For a type registered under two names, lookup by type gives the later entry.
    _byType[type] = entry;
    return *entry;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, entry] : _byName) names.push_back(name);
    // The map's order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
