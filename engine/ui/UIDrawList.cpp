/*
 * Collects UI shapes as vertices, indices and draw commands. Transform and clip are state: they
 * apply to shapes added after they are set, so set them first. Each Add call opens or extends a
 * command through BeginRun, then emits its vertices and indices.
 */
#include "ui/UIDrawList.h"

#include <algorithm>

namespace Engine {

void UIDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _transform = glm::mat3(1.f);
    _clip = {};
}

// Clamps each channel and rounds to the nearest byte: 0.5 becomes 128, and opaque red packs to
// 0xFF0000FF.
std::uint32_t UIDrawList::PackColor(const Color& c) {
    auto byte = [](float v) { return std::uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// Returns the new vertex's index, which the callers use as the base for their triangles.
std::uint32_t UIDrawList::Emit(Vector2 local, Vector2 uv, std::uint32_t color) {
    glm::vec3 p = _transform * glm::vec3(local, 1.f);
    _vertices.push_back({{p.x, p.y}, uv, color});
    return std::uint32_t(_vertices.size() - 1);
}

// Call it before pushing the indices, as a new command starts at the current index count. It must
// be told the exact number that follows: two matching quads in a row give one command of 12.
void UIDrawList::BeginRun(const Texture* texture, UITextureKind kind, std::uint32_t indexCount) {
    if (!_commands.empty()) {
        UIDrawCommand& last = _commands.back();
        if (last.texture == texture && last.kind == kind && last.clip == _clip) {
            last.indexCount += indexCount;
            return;
        }
    }
    _commands.push_back({texture, kind, _clip, std::uint32_t(_indices.size()), indexCount});
}

void UIDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], std::uint32_t color,
                         const Texture* texture, UITextureKind kind) {
    if ((color >> 24) == 0) return;  // fully transparent: nothing to draw
    BeginRun(texture, kind, 6);
    std::uint32_t base = Emit(corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) Emit(corners[i], uvs[i], color);
    const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    _indices.insert(_indices.end(), quad, quad + 6);
}

void UIDrawList::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, std::uint32_t color,
                         const Texture* texture, UITextureKind kind) {
    // An empty or inverted rectangle adds nothing.
    if (max.x <= min.x || max.y <= min.y) return;
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddQuad(corners, uvs, color, texture, kind);
}

void UIDrawList::AddFan(const Vector2* corners, const Vector2* uvs, int count, std::uint32_t color,
                        const Texture* texture, UITextureKind kind) {
    if (count < 3 || (color >> 24) == 0) return;
    // A polygon of n corners makes n - 2 triangles: 5 corners give (0,1,2), (0,2,3) and (0,3,4),
    // so 9 indices.
    BeginRun(texture, kind, std::uint32_t(count - 2) * 3);
    std::uint32_t base = Emit(corners[0], uvs[0], color);
    for (int i = 1; i < count; ++i) Emit(corners[i], uvs[i], color);
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + std::uint32_t(i));
        _indices.push_back(base + std::uint32_t(i) + 1);
    }
}

}  // namespace Engine
