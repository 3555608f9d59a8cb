/*
 * Keeps typed values in memory and mirrors them to an SQLite table. The constructor opens the
 * file, loads its rows into a map, and opens again if loading fails. Setters and deletes touch
 * only the map and note the key as changed; Save turns those notes into one transaction and
 * forgets them after the commit. Damage found while opening for writing, loading or saving leads
 * to the same step, which renames the file so that a new one can be created. The class has no lock
 * of its own, so one thread at a time may use it.
 */
#include "core/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "core/Log.h"
#include "core/UserDataFolder.h"

namespace Engine {

namespace {
std::unique_ptr<KeyValueStore> g_instance;

// Codes meaning the file is not a sound database (as opposed to a full disk or a permission problem).
bool IsDamage(int code) {
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) gives 11,
    // SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
}  // namespace

KeyValueStore& KeyValueStore::Instance() {
    if (!g_instance) g_instance = std::make_unique<KeyValueStore>(UserDataFolder() + "/prefs.sqlite");
    return *g_instance;
}

void KeyValueStore::ResetInstance() {
    g_instance.reset();
}

KeyValueStore::KeyValueStore(std::string path) : _path(std::move(path)) {
    if (!Open()) return;
    if (!Load()) {
        // Load has moved the damaged file aside; the store starts fresh.
        _values.clear();
        Open();
    }
}

KeyValueStore::~KeyValueStore() {
    if (HasUnsavedChanges() && !_readOnly) Save();  // what an orderly quit would have saved anyway
    Close();
}

void KeyValueStore::Close() {
    // Load reaches this through MoveAside with its SELECT still alive; close_v2 then defers the
    // real close until that statement is finalized.
    if (_db) sqlite3_close_v2(_db);  // also with statements still open
    _db = nullptr;
}

bool KeyValueStore::OpenReadOnly() {
    // Read-only with the journal when it can be read; else immutable, which is what a file with
    // no journal beside it is.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        std::string uri = "file:";
        // The path goes into a URI, where these three characters have a meaning of their own:
        // "a?b" becomes "a%3Fb".
        for (char c : _path) {
            if (c == '%' || c == '?' || c == '#')
                uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                uri += c;
        }
        uri += mode;
        int rc = sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // SQLite opens files lazily, so only reading a row shows that this mode works and that the
        // table exists.
        Statement check;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(_db, "SELECT count(*) FROM prefs", -1, &check.stmt, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(check.stmt) == SQLITE_ROW) return true;
        // Finalized by hand because Close comes before the end of the scope; the pointer is nulled
        // so the destructor does not finalize it again.
        sqlite3_finalize(check.stmt);
        check.stmt = nullptr;
        Close();
    }
    return false;
}

bool KeyValueStore::Open() {
    Close();
    const std::filesystem::path folder = std::filesystem::path(_path).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder counts as well as the file, since WAL mode creates its journal files next to the
    // database.
    const bool exists = ::access(_path.c_str(), F_OK) == 0;
    if (exists && (::access(folder.c_str(), W_OK) != 0 || ::access(_path.c_str(), W_OK) != 0)) {
        // A folder we may only read: the progress stays readable, changes live until the game closes.
        if (::access(_path.c_str(), R_OK) == 0 && OpenReadOnly()) {
            if (!_readOnly)
                Log::Warning("The key-value store " + _path +
                             " is read-only; the game reads it but keeps no change");
            _readOnly = true;
            return true;
        }
    }
    // Made private before SQLite opens it: its journal files take the same permissions.
    CreatePrivateFile(_path);
    // The first round may move a damaged file aside and go round again on the freed path; the
    // second gives up instead, so this cannot loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually returns a handle even when opening fails, and that handle holds the
            // message, so it is read before Close.
            std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            Close();
            if (IsDamage(rc) && attempt == 0) {
                MoveAside(message);
                continue;
            }
            Log::Error("Cannot open the key-value store " + _path + ": " + message +
                       "; values will not be kept");
            return false;
        }
        sqlite3_busy_timeout(_db, 500);  // only a second copy of the game would hold it
        // WAL keeps a commit atomic; FULL syncs it, so a save survives a crash of the device too.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
        char* error = nullptr;
        rc = sqlite3_exec(_db, setup, nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        if (rc == SQLITE_OK) {
            // quick_check yields a single row "ok" for a sound file, otherwise rows that describe
            // problems; the first one becomes the message. This scope ends before MoveAside, so
            // the statement is finalized by then.
            Statement check;
            rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
            if (rc == SQLITE_ROW) {
                auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
                if (result && std::string_view(result) == "ok") return true;
                message = result ? result : "integrity check failed";
                rc = SQLITE_CORRUPT;
            } else {
                message = sqlite3_errmsg(_db);
            }
        }
        // A plain SQLITE_ERROR, which IsDamage leaves out, also counts here: a file whose contents
        // the setup cannot work with is replaced, while a locked file or a full disk is only
        // reported.
        if (attempt == 0 && (IsDamage(rc) || rc == SQLITE_ERROR)) {
            MoveAside(message);
            continue;
        }
        Log::Error("Cannot open the key-value store " + _path + ": " + message + "; values will not be kept");
        Close();
        return false;
    }
    return false;
}

bool KeyValueStore::Load() {
    Statement select;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select.stmt, nullptr);
    // SQLITE_OK from the prepare lets the loop start and SQLITE_ROW keeps it going, also after a
    // continue inside the switch. A failed prepare skips it and falls through to MoveAside.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select.stmt);
        if (rc != SQLITE_ROW) break;
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        if (!keyText) continue;
        std::string key(keyText, std::size_t(sqlite3_column_bytes(select.stmt, 0)));
        // The value column has no declared type, so SQLite returns what was bound: 1 set as an int
        // comes back as an integer, 1.0 set as a float comes back as a float.
        switch (sqlite3_column_type(select.stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(select.stmt, 1);
                // SQLite integers have 64 bits; 3000000000 would not fit an int, so such a row is
                // left out of memory rather than cut down.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    Log::Warning("Key-value store: the value of '" + key +
                                 "' is out of range and is ignored");
                    continue;
                }
                _values[key] = int(v);
                break;
            }
            case SQLITE_FLOAT:
                _values[key] = float(sqlite3_column_double(select.stmt, 1));
                break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
                _values[key] =
                    std::string(text ? text : "", std::size_t(sqlite3_column_bytes(select.stmt, 1)));
                break;
            }
            default:
                Log::Warning("Key-value store: the value of '" + key + "' has no usable type and is ignored");
        }
    }
    if (rc == SQLITE_DONE) return true;
    MoveAside(sqlite3_errmsg(_db));
    return false;
}

void KeyValueStore::MoveAside(const std::string& reason) {
    Close();
    std::string aside = _path + ".damaged-" + Timestamp();
    // The time stamp has a resolution of one second, so a second damaged file within that second
    // gets "-2", a third "-3".
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = _path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(_path, aside, ec);
    // The journal files belong to the damaged file; left here they would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(_path + suffix, ignored))
            std::filesystem::rename(_path + suffix, aside + suffix, ignored);
    }
    if (ec) {
        std::filesystem::remove(_path, ec);
        Log::Error("The key-value store " + _path + " is damaged (" + reason +
                   ") and could not be moved aside; " + "starting fresh");
    } else {
        Log::Error("The key-value store " + _path + " is damaged (" + reason + "); moved aside to " + aside +
                   ", starting fresh");
    }
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    _values.insert_or_assign(std::string(key), value);
    _dirty.emplace(key);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    _values.insert_or_assign(std::string(key), value);
    _dirty.emplace(key);
}

void KeyValueStore::SetString(std::string_view key, std::string value) {
    _values.insert_or_assign(std::string(key), std::move(value));
    _dirty.emplace(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    // A key that is in _dirty but no longer in _values tells WriteChanges to delete its row.
    _dirty.emplace(key);
}

// Earlier changes are dropped because the whole table will be emptied; keys set afterwards are
// noted again and written after that DELETE.
void KeyValueStore::DeleteAll() {
    _values.clear();
    _dirty.clear();
    _clearAll = true;
}

bool KeyValueStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (_readOnly) return false;  // said once, when opened
    if (!_db && !Open()) return false;
    if (WriteChanges(false)) return true;
    return false;
}

// With everything set, the table is emptied and the whole map written, which suits a fresh file;
// otherwise only the keys in _dirty are written. On failure _dirty and _clearAll stay as they
// were, so the next Save repeats the work.
bool KeyValueStore::WriteChanges(bool everything) {
    auto fail = [&](const char* what) {
        // Read before the ROLLBACK, which would overwrite the connection's last error.
        int code = sqlite3_extended_errcode(_db);
        std::string message = sqlite3_errmsg(_db);
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (IsDamage(code) && !everything) {
            // Memory holds every value, so a fresh file loses nothing.
            MoveAside(message);
            // The flag stops this from recursing more than once: damage during the second run is
            // only logged.
            if (Open()) return WriteChanges(true);
        }
        Log::Error(std::string("Cannot save the key-value store ") + _path + " (" + what + "): " + message);
        return false;
    };
    // Takes the write lock at once, so another writer is met here, after the busy timeout, and not
    // halfway through the changes.
    if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    if ((everything || _clearAll) &&
        sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("clear");
    Statement put, remove;
    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &put.stmt,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &remove.stmt, nullptr) != SQLITE_OK)
        return fail("prepare");
    auto write = [&](const std::string& key) -> bool {
        auto it = _values.find(key);
        sqlite3_stmt* s = it == _values.end() ? remove.stmt : put.stmt;
        // A statement that has been stepped must be reset before new values can be bound, and both
        // statements serve many keys.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (it != _values.end()) {
            if (auto* i = std::get_if<int>(&it->second)) {
                sqlite3_bind_int64(s, 2, *i);
            } else if (auto* f = std::get_if<float>(&it->second)) {
                // Widening to double is exact, so the cast back to float in Load gives the same
                // value.
                sqlite3_bind_double(s, 2, double(*f));
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_text(s, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        return sqlite3_step(s) == SQLITE_DONE;
    };
    if (everything) {
        for (auto& [key, value] : _values)
            if (!write(key)) return fail("write");
    } else {
        for (const std::string& key : _dirty)
            if (!write(key)) return fail("write");
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    // Only after the commit: clearing earlier would lose the changes if it failed.
    _dirty.clear();
    _clearAll = false;
    return true;
}

}  // namespace Engine
