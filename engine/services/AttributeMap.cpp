/*
 * Keeps text pairs in a vector in insertion order and converts them to and from JSON. Lookups are
 * linear scans. Add and Set are the two ways in, and both look for the key first, so keys stay
 * unique; ToJsonObject relies on that to write one member per entry.
 */
#include "services/AttributeMap.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

AttributeMap::AttributeMap(std::initializer_list<Entry> entries) {
    _entries.reserve(entries.size());
    for (const Entry& e : entries) Add(e.key, e.value);
}

std::vector<AttributeMap::Entry>::iterator AttributeMap::Locate(std::string_view key) {
    return std::find_if(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.key == key; });
}

void AttributeMap::Add(std::string key, Value value) {
    // Tested before key is moved from, so the message can still name it.
    if (Contains(key))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    _entries.push_back({std::move(key), std::move(value)});
}

void AttributeMap::Set(std::string key, Value value) {
    auto it = Locate(key);
    if (it != _entries.end())
        it->value = std::move(value);
    else
        _entries.push_back({std::move(key), std::move(value)});
}

bool AttributeMap::Remove(std::string_view key) {
    auto it = Locate(key);
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

const AttributeMap::Value* AttributeMap::Find(std::string_view key) const {
    for (const Entry& e : _entries)
        if (e.key == key) return &e.value;
    return nullptr;
}

nlohmann::ordered_json AttributeMap::ToJsonObject() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Entry& e : _entries)
        object[e.key] = e.value ? nlohmann::ordered_json(*e.value) : nlohmann::ordered_json(nullptr);
    return object;
}

std::string AttributeMap::ToJson() const {
    // The indent of -1 puts everything on one line, and non-ASCII text is written as it is rather
    // than escaped.
    return ToJsonObject().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AttributeMap AttributeMap::FromJson(std::string_view text) {
    nlohmann::ordered_json parsed;
    try {
        parsed = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turned into invalid_argument so that callers meet the same exception type for bad syntax
        // as for a bad member.
        throw std::invalid_argument(std::string("not JSON: ") + e.what());
    }
    if (!parsed.is_object())
        throw std::invalid_argument("expected a JSON object, got " + std::string(parsed.type_name()));
    // Filled locally: {"a":"x","b":5} throws at "b", and the entry already read for "a" is
    // discarded with the map.
    AttributeMap map;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it.value().is_null())
            map.Set(it.key(), std::nullopt);
        else if (it.value().is_string())
            map.Set(it.key(), it.value().get<std::string>());
        else
            throw std::invalid_argument("member \"" + it.key() + "\" is a " + it.value().type_name() +
                                        ", expected a text or null");
    }
    return map;
}

}  // namespace Engine
