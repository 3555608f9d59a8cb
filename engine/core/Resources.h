#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AssetError.h"

namespace Engine {

class FieldReader;

// Typed assets by path relative to the asset root (GAME_ASSETS_DIR unless set); a path without an
// extension also finds its ".json" file. Each type has a loader registered by its module; a loaded
// asset is cached and shared. Failures throw AssetError (logged).
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        RegisterErased(typeid(T),
                       [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> {
                           return loader(path);
                       });
    }
    template <class T>
    static bool HasLoader() {
        return HasLoaderErased(typeid(T));
    }

    // A designers' JSON asset of type T read by a field reader (the file's optional "type" must match).
    // Also lets fields of type T (or shared_ptr<T>) be written inline. Defined in FieldReader.h.
    template <class T>
    static void RegisterDataAsset(std::string typeName, std::function<void(T&, FieldReader&)> reader);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    // Like Load, but a failure only logs and gives nullptr.
    template <class T>
    static std::shared_ptr<T> TryLoad(const std::string& path) {
        try {
            return Load<T>(path);
        } catch (const AssetError&) {
            return nullptr;
        }
    }

    // "levels/Level_05.json" -> "Level_05": the name analytics reports.
    static std::string AssetName(std::string_view path);
    static const std::string& Root();
    static void SetRoot(std::string root);
    static std::string FullPath(std::string_view path);
    static std::string Normalize(std::string_view path);
    static bool Exists(std::string_view path);
    static std::string ReadText(const std::string& path);
    static std::vector<unsigned char> ReadBytes(const std::string& path);
    // Parse errors name the file, the line and the column.
    static nlohmann::json ReadJson(const std::string& path);
    static void ClearCache();
    // The path (and name) a cached asset was loaded from; empty for anything else.
    static std::string PathOf(const void* asset);
    static std::string NameOf(const void* asset);

private:
    static void RegisterErased(std::type_index type,
                               std::function<std::shared_ptr<void>(const std::string&)> loader);
    static bool HasLoaderErased(std::type_index type);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
};

}  // namespace Engine

#include "core/FieldReader.h"
