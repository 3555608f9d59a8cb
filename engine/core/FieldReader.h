#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AssetError.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "core/Resources.h"

namespace Engine {

class ComponentRegistry;

using ObjectIds = std::unordered_map<std::string, GameObject*>;

// Where the values being read come from, for references and for error messages.
struct FieldContext {
    std::string file;                             // asset path
    std::string object;                           // how errors name the object: 'Hand' (hand)
    const ObjectIds* ids = nullptr;               // objects that {"ref": id} can reach
    const ComponentRegistry* registry = nullptr;  // component types that {"component": name} can name
};

// One step of the path to a value inside a field ("_fingers[2]"), formatted only for errors.
struct FieldPath {
    const FieldPath* parent = nullptr;
    std::string_view key;
    long index = -1;
    std::string Text() const;
};

// Reads designers' fields from one JSON object. A missing field keeps the value it had (its default);
// a value of the wrong type, an unknown enum name, a dangling reference or an asset that does not load
// throws AssetError naming the file, the object and the field.
//
// Supported: bool, integers, floats, std::string, Vector2/3/4 ([x, y, ...] or {"x":..}), Quaternion
// (Euler degrees [x, y, z], or [x, y, z, w] / {"x","y","z","w"}), Color ({"r","g","b","a"}, [r, g, b, a]
// or "#RRGGBB[AA]"), enums (registered names, or numbers), std::vector<T>, references {"ref": id} to
// GameObject* / Transform* / RectTransform* / component pointers and Handle<T> (optionally
// {"ref": id, "component": "Type"}), assets {"asset": path} as std::shared_ptr<T> or T*, and structs
// with a registered reader (inline JSON objects). null sets pointers, handles and shared_ptrs to none.
class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, const FieldContext& context, std::string scope = {});

    template <class T>
    bool Read(std::string_view name, T& out);
    // A reference the component cannot work without: absent or null fails the load.
    template <class T>
    void Require(std::string_view name, T*& out) {
        if (!Read(name, out) || !out) Fail(name, "missing: this component needs it");
    }
    // A list of them: an empty slot fails the load too.
    template <class T>
    void RequireAll(std::string_view name, std::vector<T*>& out) {
        Read(name, out);
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!out[i])
                Fail(std::string(name) + "[" + std::to_string(i) + "]",
                     "missing: the list has an empty slot");
    }
    template <class T>
    T Get(std::string_view name, T fallback) {
        Read(name, fallback);
        return fallback;
    }
    bool Has(std::string_view name) const;
    // The raw JSON of a field (marked as read), or nullptr.
    const nlohmann::json* Raw(std::string_view name);
    const nlohmann::json& Json() const { return *_fields; }
    const FieldContext& Context() const { return *_context; }
    const std::string& Scope() const { return _scope; }

    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;
    [[noreturn]] void Fail(const FieldPath& path, const std::string& problem) const;
    // Fields present in the JSON that no Read asked for (typing mistakes, usually).
    std::vector<std::string> UnreadFields(std::initializer_list<std::string_view> ignore = {}) const;

    // Reads one value of any supported type.
    template <class T>
    void ReadValue(const nlohmann::json& value, T& out, const FieldPath& path);

    template <class E>
    static void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
        RegisterEnum<E>(std::vector<std::pair<const char*, E>>(names));
    }
    template <class E>
    static void RegisterEnum(const std::vector<std::pair<const char*, E>>& names);
    template <class T>
    static void RegisterStruct(std::function<void(T&, FieldReader&)> reader);

    static std::string Describe(const nlohmann::json& value);

private:
    using StructReader = std::function<void(void*, FieldReader&)>;
    static void RegisterEnumErased(std::type_index type,
                                   std::vector<std::pair<std::string, long long>> names);
    static const std::vector<std::pair<std::string, long long>>* FindEnum(std::type_index type);
    static void RegisterStructErased(std::type_index type, StructReader reader);
    static const StructReader* FindStruct(std::type_index type);

    long long ReadInteger(const nlohmann::json& value, long long min, long long max,
                          const FieldPath& path) const;
    double ReadNumber(const nlohmann::json& value, const FieldPath& path) const;
    void ReadFloats(const nlohmann::json& value, float* out, int count, const FieldPath& path) const;
    Quaternion ReadRotation(const nlohmann::json& value, const FieldPath& path) const;
    Color ReadColor(const nlohmann::json& value, const FieldPath& path) const;
    long long ReadEnum(const nlohmann::json& value, std::type_index type, const FieldPath& path) const;
    GameObject& ResolveObject(const nlohmann::json& value, const FieldPath& path,
                              std::string& component) const;
    Component* FindNamedComponent(GameObject& object, const std::string& type, const FieldPath& path) const;
    std::string AssetPath(const nlohmann::json& value, const FieldPath& path) const;
    void ReadStruct(const nlohmann::json& value, void* out, std::type_index type,
                    const FieldPath& path) const;
    template <class U>
    U* ResolveReference(const nlohmann::json& value, const FieldPath& path) const;
    template <class U>
    std::shared_ptr<U> LoadAsset(const nlohmann::json& value, const FieldPath& path) const;

    const nlohmann::json* _fields;
    const FieldContext* _context;
    std::string _scope;
    std::vector<const std::string*> _read;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class U>
constexpr bool IsSceneType = std::is_base_of_v<Component, U> || std::is_same_v<U, GameObject>;
}  // namespace detail

template <class T>
bool FieldReader::Read(std::string_view name, T& out) {
    auto it = _fields->find(name);
    if (it == _fields->end()) return false;
    _read.push_back(&it.key());
    FieldPath path{nullptr, name};
    ReadValue(*it, out, path);
    return true;
}

template <class U>
U* FieldReader::ResolveReference(const nlohmann::json& value, const FieldPath& path) const {
    std::string component;
    GameObject& object = ResolveObject(value, path, component);
    if constexpr (std::is_same_v<U, GameObject>) {
        if (!component.empty())
            Fail(path, "expected a reference to an object, not to its component " + component);
        return &object;
    } else if constexpr (std::is_base_of_v<Transform, U>) {
        auto* t = dynamic_cast<U*>(&object.GetTransform());
        if (!t) Fail(path, "object '" + object.Name() + "' has no " + ShortTypeName(typeid(U)));
        return t;
    } else {
        U* found = nullptr;
        if (component.empty()) {
            found = object.GetComponent<U>();
            if (!found) Fail(path, "object '" + object.Name() + "' has no " + ShortTypeName(typeid(U)));
        } else {
            Component* named = FindNamedComponent(object, component, path);
            found = dynamic_cast<U*>(named);
            if (!found) Fail(path, "component " + component + " is not a " + ShortTypeName(typeid(U)));
        }
        return found;
    }
}

template <class U>
std::shared_ptr<U> FieldReader::LoadAsset(const nlohmann::json& value, const FieldPath& path) const {
    std::string asset = AssetPath(value, path);
    try {
        return Resources::Load<U>(asset);
    } catch (const AssetError& e) {
        Fail(path, "cannot load asset '" + asset + "': " + e.what());
    }
}

template <class T>
void FieldReader::ReadValue(const nlohmann::json& value, T& out, const FieldPath& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Fail(path, "expected true or false, got " + Describe(value));
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadEnum(value, typeid(T), path));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(ReadInteger(value, (long long)std::numeric_limits<T>::min(),
                                         std::is_unsigned_v<T> && sizeof(T) >= sizeof(long long)
                                             ? std::numeric_limits<long long>::max()
                                             : (long long)std::numeric_limits<T>::max(),
                                         path));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadNumber(value, path));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) Fail(path, "expected a text, got " + Describe(value));
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4>) {
        ReadFloats(value, &out[0], int(T::length()), path);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        out = ReadRotation(value, path);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = ReadColor(value, path);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.is_array()) Fail(path, "expected a list, got " + Describe(value));
        using Item = typename T::value_type;
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            FieldPath itemPath{&path, {}, long(i)};
            Item item{};
            ReadValue(value[i], item, itemPath);
            out.push_back(std::move(item));
        }
    } else if constexpr (detail::IsHandle<T>::value) {
        using U = typename T::ElementType;
        out = value.is_null() ? T() : T(ResolveReference<U>(value, path));
    } else if constexpr (std::is_pointer_v<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (value.is_null()) {
            out = nullptr;
        } else if constexpr (detail::IsSceneType<U>) {
            out = ResolveReference<U>(value, path);
        } else {
            out = LoadAsset<U>(value, path).get();  // the cache keeps it alive
        }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using U = typename T::element_type;
        if (value.is_null()) {
            out.reset();
        } else if (value.is_object() && value.contains("asset")) {
            out = LoadAsset<std::remove_cv_t<U>>(value, path);
        } else if (FindStruct(typeid(std::remove_cv_t<U>))) {
            auto inline_ = std::make_shared<std::remove_cv_t<U>>();
            ReadStruct(value, inline_.get(), typeid(std::remove_cv_t<U>), path);
            out = inline_;
        } else {
            Fail(path, "expected {\"asset\": \"path\"}, got " + Describe(value));
        }
    } else {
        ReadStruct(value, &out, typeid(T), path);
    }
}

template <class E>
void FieldReader::RegisterEnum(const std::vector<std::pair<const char*, E>>& names) {
    std::vector<std::pair<std::string, long long>> list;
    for (auto& [name, v] : names) list.emplace_back(name, static_cast<long long>(v));
    RegisterEnumErased(typeid(E), std::move(list));
}

template <class T>
void FieldReader::RegisterStruct(std::function<void(T&, FieldReader&)> reader) {
    RegisterStructErased(typeid(T), [reader = std::move(reader)](void* out, FieldReader& r) {
        reader(*static_cast<T*>(out), r);
    });
}

// Declared in Resources; here because it needs the reader.
void WarnUnreadFields(const FieldReader& reader, std::initializer_list<std::string_view> ignore);

template <class T>
void Resources::RegisterDataAsset(std::string typeName, std::function<void(T&, FieldReader&)> reader) {
    FieldReader::RegisterStruct<T>(reader);
    RegisterLoader<T>([typeName, reader](const std::string& path) {
        nlohmann::json data = ReadJson(path);
        if (!data.is_object())
            throw AssetError(path, "", "", "a " + typeName + " asset must be a JSON object");
        if (auto t = data.find("type");
            t != data.end() && (!t->is_string() || t->get<std::string>() != typeName))
            throw AssetError(path, "", "type",
                             "expected \"" + typeName + "\", got " + FieldReader::Describe(*t));
        auto asset = std::make_shared<T>();
        FieldContext context{path, typeName + " '" + AssetName(path) + "'", nullptr, nullptr};
        FieldReader fields(data, context);
        reader(*asset, fields);
        WarnUnreadFields(fields, {"type"});
        return asset;
    });
}

}  // namespace Engine
