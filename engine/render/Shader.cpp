/*
 * Maps shader property names to integer ids and back through one growing table, and built-in
 * shader names to their kinds and back through a fixed one. The property table is created on first
 * use and shared by both lookups, so an id given out by one can be turned back into its name by
 * the other. The kind also decides the default render queue.
 */
#include "render/Shader.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {
// "_Color" and "_MainTex" are registered first so their ids are compile-time constants (Material).
struct PropertyTable {
    std::unordered_map<std::string, int> ids{{"_Color", 1}, {"_MainTex", 2}};
    std::vector<std::string> names{"", "_Color", "_MainTex"};
};
PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

constexpr std::array<std::pair<std::string_view, ShaderKind>, 8> kKinds{{
    {"lit", ShaderKind::Lit},
    {"lit_tint", ShaderKind::LitTint},
    {"unlit", ShaderKind::Unlit},
    {"transparent", ShaderKind::Transparent},
    {"unlit_transparent", ShaderKind::UnlitTransparent},
    {"particle", ShaderKind::Particle},
    {"particle_additive", ShaderKind::ParticleAdditive},
    {"skybox", ShaderKind::Skybox},
}};
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    if (name.empty()) return 0;
    auto& t = Table();
    std::string key(name);
    auto it = t.ids.find(key);
    if (it != t.ids.end()) return it->second;
    // The id is the index the name is about to take in names, so both containers must grow
    // together. Slot 0 holds the empty string and two names are preset, so the first new name gets
    // 3.
    int id = int(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    auto& t = Table();
    return (id > 0 && id < int(t.names.size())) ? t.names[std::size_t(id)] : std::string();
}

std::optional<ShaderKind> Shader::KindFromName(std::string_view name) {
    for (auto& [n, k] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}

std::string_view Shader::KindName(ShaderKind kind) {
    for (auto& [n, k] : kKinds)
        if (k == kind) return n;
    // Reached only by a kind that has no row in kKinds.
    return "lit";
}

bool Shader::IsTransparent(ShaderKind kind) {
    return kind == ShaderKind::Transparent || kind == ShaderKind::UnlitTransparent ||
           kind == ShaderKind::Particle || kind == ShaderKind::ParticleAdditive;
}

int Shader::DefaultRenderQueue(ShaderKind kind) {
    if (kind == ShaderKind::Skybox) return 1000;
    return IsTransparent(kind) ? 3000 : 2000;
}

}  // namespace Engine
