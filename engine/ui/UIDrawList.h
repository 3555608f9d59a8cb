#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace Engine {

class Texture;

// One corner of a UI triangle, already in screen pixels (origin top left, y down) so the
// renderer only has to map pixels to clip space.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    std::uint32_t color;  // RGBA8, r in the lowest byte
};

// Pixel rectangle used for scissoring; an empty one (width or height 0) means no clipping.
struct UIClipRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool IsSet() const { return width > 0.f && height > 0.f; }
    friend bool operator==(const UIClipRect&, const UIClipRect&) = default;
};

// What the glyph texture holds: coverage in its red channel (text) or full colour (sprites).
enum class UITextureKind : std::uint8_t { Color = 0, Alpha = 1 };

// A run of indexed triangles sharing one texture and clip; a null texture means plain white.
struct UIDrawCommand {
    const Texture* texture = nullptr;
    UITextureKind kind = UITextureKind::Color;
    UIClipRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The UI's output for one frame, in drawing order. Consecutive geometry with the same texture
// merges into one command, and the buffers keep their capacity between frames.
class UIDrawList {
public:
    void Clear();

    // Maps local canvas units (y up) to screen pixels (y down) for the geometry added next.
    void SetTransform(const glm::mat3& localToScreen) { _transform = localToScreen; }
    const glm::mat3& Transform() const { return _transform; }
    void SetClip(const UIClipRect& clip) { _clip = clip; }

    // Corners counter-clockwise from the bottom left, in local units.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], std::uint32_t color,
                 const Texture* texture, UITextureKind kind = UITextureKind::Color);
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, std::uint32_t color,
                 const Texture* texture, UITextureKind kind = UITextureKind::Color);
    // A polygon that every other corner sees from its first one (convex, or a pie slice from its centre).
    void AddFan(const Vector2* corners, const Vector2* uvs, int count, std::uint32_t color,
                const Texture* texture, UITextureKind kind = UITextureKind::Color);

    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<UIDrawCommand>& Commands() const { return _commands; }

    static std::uint32_t PackColor(const Color& c);

private:
    std::uint32_t Emit(Vector2 local, Vector2 uv, std::uint32_t color);
    void BeginRun(const Texture* texture, UITextureKind kind, std::uint32_t indexCount);

    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UIDrawCommand> _commands;
    glm::mat3 _transform{1.f};
    UIClipRect _clip;
};

}  // namespace Engine
