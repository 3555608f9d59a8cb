#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Text keys to text values in the order they were added, as the outside services take event
// attributes and revenue parameters. A value may be absent: a record read back from JSON can hold
// null, and the receiver decides whether that is acceptable.
class AttributeMap {
public:
    using Value = std::optional<std::string>;
    struct Entry {
        std::string key;
        Value value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    AttributeMap() = default;
    // Throws like Add on a repeated key.
    AttributeMap(std::initializer_list<Entry> entries);

    // Appends; a key already present throws std::invalid_argument naming it, and nothing changes.
    void Add(std::string key, Value value);
    // Replaces the value of a present key where it stands, else appends.
    void Set(std::string key, Value value);
    bool Remove(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value of a key, or nullptr when the key is absent (a present null reads as an empty optional).
    const Value* Find(std::string_view key) const;

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    // A JSON object with the entries in order; absent values are null. Text that is not valid UTF-8
    // is written with replacement characters rather than failing.
    nlohmann::ordered_json ToJsonObject() const;
    std::string ToJson() const;
    // From a JSON object whose members are texts or null. Anything else throws std::invalid_argument
    // saying what is wrong; a repeated member keeps its last value, as JSON readers do.
    static AttributeMap FromJson(std::string_view text);

    friend bool operator==(const AttributeMap&, const AttributeMap&) = default;

private:
    std::vector<Entry>::iterator Locate(std::string_view key);
    std::vector<Entry> _entries;
};

}  // namespace Engine
