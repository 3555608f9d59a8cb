#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "core/Math.h"
#include "render/Shader.h"

namespace Engine {

class Texture;

// A shader with its properties by id. The main colour is "_Color", the main texture "_MainTex"; every
// texture property has its own offset and scale ("_MainTex" tiling moves the lit shader's texture).
// Copying makes a per-renderer instance: same values, its own identity.
class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    static constexpr int ColorId = 1;    // Shader::PropertyToID("_Color")
    static constexpr int MainTexId = 2;  // Shader::PropertyToID("_MainTex")

    ShaderKind Shader() const { return _shader; }
    void SetShader(ShaderKind shader) {
        _shader = shader;
        Touch();
    }

    // -1 (the default) follows the shader: 1000 sky, 2000 opaque, 3000 transparent.
    int RenderQueue() const;
    void SetRenderQueue(int queue) {
        _renderQueue = queue;
        Touch();
    }
    int RawRenderQueue() const { return _renderQueue; }

    Color GetColor() const { return GetColor(ColorId); }
    void SetColor(const Color& color) { SetColor(ColorId, color); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetColor(int id, const Color& color);
    void SetColor(std::string_view name, const Color& color) { SetColor(Shader::PropertyToID(name), color); }

    float GetFloat(int id, float fallback = 0.f) const;
    float GetFloat(std::string_view name, float fallback = 0.f) const {
        return GetFloat(Shader::PropertyToID(name), fallback);
    }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }

    const std::shared_ptr<Texture>& GetTexture() const { return GetTexture(MainTexId); }
    void SetTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTexId, std::move(texture)); }
    const std::shared_ptr<Texture>& GetTexture(int id) const;
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }

    Vector2 GetTextureOffset(int id = MainTexId) const;
    Vector2 GetTextureOffset(std::string_view name) const {
        return GetTextureOffset(Shader::PropertyToID(name));
    }
    void SetTextureOffset(int id, Vector2 offset);
    void SetTextureOffset(std::string_view name, Vector2 o) {
        SetTextureOffset(Shader::PropertyToID(name), o);
    }
    Vector2 GetTextureScale(int id = MainTexId) const;
    Vector2 GetTextureScale(std::string_view name) const {
        return GetTextureScale(Shader::PropertyToID(name));
    }
    void SetTextureScale(int id, Vector2 scale);
    void SetTextureScale(std::string_view name, Vector2 s) { SetTextureScale(Shader::PropertyToID(name), s); }

    bool HasColor(int id) const { return _colors.count(id) != 0; }
    bool HasFloat(int id) const { return _floats.count(id) != 0; }
    bool HasTexture(int id) const { return _textures.count(id) != 0; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool IsInstance() const { return _instance; }
    // Changes with every setting that changes the look; unique across materials, so a renderer
    // keeping what it drew can tell a changed or a new material from the one it drew.
    std::uint64_t Version() const { return _version; }

    // The designers' JSON form:
    // {"shader": "lit", "color": [r, g, b, a], "texture": {"asset": "textures/x.png"},
    //  "textureOffset": [u, v], "textureScale": [u, v], "renderQueue": 2000,
    //  "properties": {"_Glossiness": 0.4, "_EmissionColor": [r, g, b, a], "_BumpMap": {"asset": ...}}}
    // Textures come through the loader. Throws std::runtime_error naming `source` and the field.
    using TextureLoader = std::shared_ptr<Texture> (*)(const std::string& assetPath);
    static std::shared_ptr<Material> FromJson(const nlohmann::json& json, const std::string& source,
                                              TextureLoader loadTexture);

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.f};
        Vector2 scale{1.f};
    };
    ShaderKind _shader;
    int _renderQueue = -1;
    std::unordered_map<int, Color> _colors;
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, TextureSlot> _textures;
    std::string _name;
    bool _instance = false;
    std::uint64_t _version = NextVersion();

    static std::uint64_t NextVersion();
    void Touch() { _version = NextVersion(); }
};

}  // namespace Engine
