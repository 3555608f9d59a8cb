#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace Engine {

// The player's stored values (like an engine's player prefs): integers, floats and texts by key.
// Reads come from memory; Set changes memory and Save writes every change in one committed SQLite
// transaction (WAL, synchronous FULL), so a value saved survives the process being killed right after.
// A damaged file is moved aside (renamed "<file>.damaged-<time>"), logged as an error, and the store
// starts empty. A value read with the wrong type gives the default, as for an absent key.
class KeyValueStore {
public:
    // The game's store, in the user data folder ("prefs.sqlite"), opened on first use.
    static KeyValueStore& Instance();
    // Closes the game's store (the next Instance() opens it again, e.g. in another folder).
    static void ResetInstance();

    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last save. False (logged) when the disk refused them; they stay
    // pending and the next Save tries again.
    bool Save();
    bool HasUnsavedChanges() const { return _clearAll || !_dirty.empty(); }
    // True when the file could only be opened for reading (a read-only data folder).
    bool IsReadOnly() const { return _readOnly; }
    const std::string& Path() const { return _path; }

private:
    using Value = std::variant<int, float, std::string>;
    bool Open();
    bool OpenReadOnly();
    bool Load();
    void MoveAside(const std::string& reason);
    void Close();
    bool WriteChanges(bool everything);

    std::string _path;
    sqlite3* _db = nullptr;
    std::map<std::string, Value, std::less<>> _values;
    std::set<std::string, std::less<>> _dirty;  // changed or deleted since the last save
    bool _clearAll = false;
    bool _readOnly = false;
};

}  // namespace Engine
