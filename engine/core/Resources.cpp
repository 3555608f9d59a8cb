/*
 * Loads assets by type and path, caching each result so that later requests share one object.
 * LoadErased normalizes the path, looks in the cache, runs the type's loader and records the
 * result both by key and by address, which lets PathOf answer for a bare pointer. One mutex guards
 * all of this state and stays held while a loader runs, so a second thread asking for the same
 * asset waits and then finds it cached.
 */
#include "core/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "core/Component.h"
#include "core/Log.h"
#include "core/Prefab.h"

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

namespace Engine {

namespace {
struct ResourceState {
    // Recursive because loaders call back into Resources while LoadErased holds the lock:
    // ReadJson, for one, reaches Root, which locks again.
    std::recursive_mutex mutex;
    std::string root = GAME_ASSETS_DIR;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Keyed by address, so entries must go whenever the cache drops its assets; a reused address
    // would otherwise report an old path.
    std::unordered_map<const void*, std::string> paths;
};
// Templates and plain JSON are core's own asset types.
void RegisterBuiltInLoaders(ResourceState& s) {
    s.loaders[typeid(Prefab)] = [](const std::string& path) -> std::shared_ptr<void> {
        return Prefab::Parse(Resources::ReadJson(path), path);
    };
    s.loaders[typeid(nlohmann::json)] = [](const std::string& path) -> std::shared_ptr<void> {
        return std::make_shared<nlohmann::json>(Resources::ReadJson(path));
    };
}
ResourceState& State() {
    static ResourceState s;
    // Runs once, after s is built. The loaders are written straight into s, as RegisterErased
    // would enter State again during this initialization.
    static bool ready = (RegisterBuiltInLoaders(s), true);
    (void)ready;
    return s;
}
}  // namespace

void Resources::RegisterErased(std::type_index type,
                               std::function<std::shared_ptr<void>(const std::string&)> loader) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.loaders[type] = std::move(loader);
    // Assets made by the previous loader are dropped so that the next load uses the new one.
    // Holders of the old assets keep them, but PathOf no longer knows them.
    std::erase_if(s.cache, [&](auto& entry) {
        if (entry.first.first != type) return false;
        s.paths.erase(entry.second.get());
        return true;
    });
}

bool Resources::HasLoaderErased(std::type_index type) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.loaders.count(type) > 0;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string key = Normalize(path);
    // A resource may be named without its extension, as designers name settings assets.
    const bool hasExtension = key.find('.', key.find_last_of('/') + 1) != std::string::npos;  // npos + 1 == 0
    // An exact file name wins. Otherwise "settings/Game" becomes "settings/Game.json" before the
    // cache lookup, so both spellings share one entry. A dot in a folder name does not count as an
    // extension.
    if (!hasExtension && !Exists(key) && Exists(key + ".json")) key += ".json";
    if (auto it = s.cache.find({type, key}); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    // A missing loader is a logic_error, not an AssetError, so TryLoad lets it through.
    if (loader == s.loaders.end())
        throw std::logic_error("No asset loader registered for " + ShortTypeName(type) + " (loading '" + key +
                               "')");
    std::shared_ptr<void> asset;
    try {
        asset = loader->second(key);
    } catch (const AssetError& e) {
        Log::Error(e.what());
        throw;
    } catch (const std::exception& e) {
        AssetError wrapped(key, "", "", e.what());
        Log::Error(wrapped.what());
        throw wrapped;
    }
    if (!asset) {
        AssetError empty(key, "", "", "the loader for " + ShortTypeName(type) + " gave nothing");
        Log::Error(empty.what());
        throw empty;
    }
    // Reached only on success, so a failed load is tried afresh on the next request.
    s.cache[{type, key}] = asset;
    s.paths[asset.get()] = key;
    return asset;
}

std::string Resources::AssetName(std::string_view path) {
    std::string_view name = path;
    if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name = name.substr(slash + 1);
    // Only the last extension goes: "Level.v2.json" gives "Level.v2". A leading dot is kept, so
    // ".config" stays whole.
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

const std::string& Resources::Root() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.root;
}

void Resources::SetRoot(std::string root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.root = std::move(root);
    // Keys are relative to the root, so the same key may now mean another file.
    s.cache.clear();
    s.paths.clear();
}

// Gives different spellings one cache key: ".\levels//A.json" becomes "levels/A.json". Leading
// slashes are dropped too, while ".." segments stay as written.
std::string Resources::Normalize(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        char ch = c == '\\' ? '/' : c;
        if (ch == '/' && (out.empty() || out.back() == '/')) continue;
        out.push_back(ch);
    }
    while (out.rfind("./", 0) == 0) out.erase(0, 2);
    return out;
}

std::string Resources::FullPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return Root() + "/" + Normalize(path);
}

bool Resources::Exists(std::string_view path) {
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing; directories also give
    // false.
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

std::vector<unsigned char> Resources::ReadBytes(const std::string& path) {
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in)
        throw AssetError(Normalize(path), "", "",
                         "the file is missing or unreadable (" + FullPath(path) + ")");
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::string Resources::ReadText(const std::string& path) {
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in)
        throw AssetError(Normalize(path), "", "",
                         "the file is missing or unreadable (" + FullPath(path) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Resources::ReadJson(const std::string& path) {
    std::string text = ReadText(path);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Report a line and column rather than a byte offset.
        std::size_t offset = std::min<std::size_t>(e.byte, text.size());
        int line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw AssetError(
            Normalize(path), "", "",
            "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
    }
}

void Resources::ClearCache() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    s.paths.clear();
}

std::string Resources::PathOf(const void* asset) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The stored path is the normalized key, including any ".json" that was added during loading.
    auto it = s.paths.find(asset);
    return it == s.paths.end() ? std::string() : it->second;
}

std::string Resources::NameOf(const void* asset) {
    return AssetName(PathOf(asset));
}

}  // namespace Engine
