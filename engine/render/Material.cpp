/*
 * Stores a material's settings in maps keyed by shader property id, holding only what was set; the
 * getters supply a default for the rest. The property setters ignore id 0 and take a fresh version
 * through Touch, which is how a renderer notices a change. FromJson checks each field of a JSON
 * description and passes it to those same setters, so a loaded material behaves like one built in
 * code.
 */
#include "render/Material.h"

#include <atomic>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "render/Texture.h"

namespace Engine {

Material::Material(ShaderKind shader) : _shader(shader) {}

// The version is left out of the list, so its member initializer gives the copy a new one.
// Textures are shared, not duplicated. The suffix is added once: "rock" becomes "rock (Instance)",
// and a copy of that keeps the name.
Material::Material(const Material& other)
    : _shader(other._shader),
      _renderQueue(other._renderQueue),
      _colors(other._colors),
      _floats(other._floats),
      _textures(other._textures),
      _name(other._instance ? other._name : other._name + " (Instance)"),
      _instance(true) {}

std::uint64_t Material::NextVersion() {
    // One counter serves all materials, and being atomic it gives no two threads the same number.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

int Material::RenderQueue() const {
    // Any negative queue, not just -1, follows the shader.
    return _renderQueue >= 0 ? _renderQueue : Shader::DefaultRenderQueue(_shader);
}

Color Material::GetColor(int id) const {
    auto it = _colors.find(id);
    return it != _colors.end() ? it->second : Color::White();
}

void Material::SetColor(int id, const Color& color) {
    if (id == 0) return;  // no property: what the engine does with an unknown id
    // try_emplace inserts only when the id is absent. A first white still counts as a change
    // although GetColor already returned white, because HasColor turns true; repeating a stored
    // colour keeps the version.
    auto [it, added] = _colors.try_emplace(id, color);
    if (!added && it->second == color) return;
    it->second = color;
    Touch();
}

float Material::GetFloat(int id, float fallback) const {
    auto it = _floats.find(id);
    return it != _floats.end() ? it->second : fallback;
}

void Material::SetFloat(int id, float value) {
    if (id == 0) return;
    auto [it, added] = _floats.try_emplace(id, value);
    if (!added && it->second == value) return;
    it->second = value;
    Touch();
}

const std::shared_ptr<Texture>& Material::GetTexture(int id) const {
    // The getter returns a reference, so an unset id needs an empty pointer that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    auto it = _textures.find(id);
    return it != _textures.end() ? it->second.texture : none;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    if (id == 0) return;
    // operator[] creates a missing slot with offset 0 and scale 1, so texture, offset and scale
    // can be set in any order. After an offset alone, HasTexture is true while GetTexture is still
    // null.
    _textures[id].texture = std::move(texture);
    Touch();
}

Vector2 Material::GetTextureOffset(int id) const {
    auto it = _textures.find(id);
    return it != _textures.end() ? it->second.offset : Vector2(0.f);
}

void Material::SetTextureOffset(int id, Vector2 offset) {
    if (id == 0) return;
    _textures[id].offset = offset;
    Touch();
}

Vector2 Material::GetTextureScale(int id) const {
    auto it = _textures.find(id);
    return it != _textures.end() ? it->second.scale : Vector2(1.f);
}

void Material::SetTextureScale(int id, Vector2 scale) {
    if (id == 0) return;
    _textures[id].scale = scale;
    Touch();
}

namespace {
[[noreturn]] void Bad(const std::string& source, const std::string& field, const std::string& what) {
    throw std::runtime_error(fmt::format("{}: field '{}' {}", source, field, what));
}

Color ReadColor(const nlohmann::json& j, const std::string& source, const std::string& field) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        Bad(source, field, "must be a colour [r, g, b] or [r, g, b, a]");
    for (auto& v : j)
        if (!v.is_number()) Bad(source, field, "must hold numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
}

Vector2 ReadVector2(const nlohmann::json& j, const std::string& source, const std::string& field) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Bad(source, field, "must be two numbers [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::string ReadAssetPath(const nlohmann::json& j, const std::string& source, const std::string& field) {
    // The key is checked before it is read, since operator[] on a const JSON object requires the
    // key to exist.
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
        Bad(source, field, "must be {\"asset\": \"textures/...\"}");
    return j["asset"].get<std::string>();
}
}  // namespace

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& json, const std::string& source,
                                             TextureLoader loadTexture) {
    if (!json.is_object())
        throw std::runtime_error(fmt::format("{}: a material must be a JSON object", source));
    auto material = std::make_shared<Material>();
    // The default name is the file name without folder or extension: "materials/rock.json" gives
    // "rock". With no slash, npos + 1 wraps to 0 and the whole string is used.
    std::string name = source.substr(source.find_last_of('/') + 1);
    material->SetName(name.substr(0, name.find_last_of('.')));

    // A null loader is an error only once a texture is needed. The loader gets just the path, so
    // its runtime errors are rethrown with the source and field added.
    auto texture = [&](const nlohmann::json& j, const std::string& field) -> std::shared_ptr<Texture> {
        std::string path = ReadAssetPath(j, source, field);
        if (!loadTexture) Bad(source, field, "cannot be loaded here (no texture loader)");
        try {
            auto t = loadTexture(path);
            if (!t) Bad(source, field, fmt::format("names the missing texture '{}'", path));
            return t;
        } catch (const std::runtime_error& e) {
            Bad(source, field, fmt::format("names a texture that cannot be loaded: {}", e.what()));
        }
    };

    // nlohmann's default object is sorted by key, so "properties" comes after "color" and before
    // "texture". A "_Color" in the properties therefore replaces "color", while a non-null
    // "texture" replaces a "_MainTex" given there.
    for (auto& [key, value] : json.items()) {
        if (key == "shader") {
            if (!value.is_string()) Bad(source, key, "must be a shader name");
            auto kind = Shader::KindFromName(value.get<std::string>());
            if (!kind)
                Bad(source, key, fmt::format("names the unknown shader '{}'", value.get<std::string>()));
            material->SetShader(*kind);
        } else if (key == "color") {
            material->SetColor(ReadColor(value, source, key));
        } else if (key == "texture") {
            if (!value.is_null()) material->SetTexture(texture(value, key));
        } else if (key == "textureOffset") {
            material->SetTextureOffset(MainTexId, ReadVector2(value, source, key));
        } else if (key == "textureScale") {
            material->SetTextureScale(MainTexId, ReadVector2(value, source, key));
        } else if (key == "renderQueue") {
            if (!value.is_number_integer()) Bad(source, key, "must be an integer");
            material->SetRenderQueue(value.get<int>());
        } else if (key == "properties") {
            if (!value.is_object()) Bad(source, key, "must be an object of shader properties");
            for (auto& [prop, v] : value.items()) {
                std::string field = "properties." + prop;
                int id = Shader::PropertyToID(prop);
                // The JSON type picks the kind of property: a number is a float, an array of three
                // or four numbers a colour, an object with "asset" a texture.
                if (v.is_number()) {
                    material->SetFloat(id, v.get<float>());
                } else if (v.is_array()) {
                    material->SetColor(id, ReadColor(v, source, field));
                } else if (v.is_object() && v.contains("asset")) {
                    material->SetTexture(id, texture(v, field));
                    if (v.contains("offset"))
                        material->SetTextureOffset(id, ReadVector2(v["offset"], source, field + ".offset"));
                    if (v.contains("scale"))
                        material->SetTextureScale(id, ReadVector2(v["scale"], source, field + ".scale"));
                } else {
                    Bad(source, field, "must be a number, a colour or a texture asset");
                }
            }
        } else if (key == "name") {
            // Anything but a string leaves the name taken from `source`.
            if (value.is_string()) material->SetName(value.get<std::string>());
        } else {
            // Unknown keys are refused, so a misspelt field is reported instead of being ignored.
            Bad(source, key, "is not a material field");
        }
    }
    return material;
}

}  // namespace Engine
