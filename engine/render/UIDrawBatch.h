#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Math.h"

namespace Engine {

class Texture;

// Screen pixels: origin at the bottom-left corner of the window, x right, y up (the UI's own frame).
struct UIVertex {
    Vector2 position;
    Vector2 uv;  // (0, 0) is the bottom-left of the texture
    Color color;
};

struct ScissorRect {
    int x = 0;
    int y = 0;  // bottom edge, pixels from the bottom of the window
    int width = 0;
    int height = 0;
};

enum class UIBlendMode { Alpha, Additive };

// One draw of the UI: triangles with one texture. Batches are drawn after the 3D scene, in submission
// order, with no depth test. An Alpha8 texture (a glyph atlas page) tints white by the vertex colour.
struct UIDrawBatch {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangle list; empty means vertices are a triangle list already
    const Texture* texture = nullptr;    // null draws plain vertex colours
    std::optional<ScissorRect> scissor;
    UIBlendMode blend = UIBlendMode::Alpha;

    // Two triangles of an axis-aligned quad; uv rect (u0, v0) bottom-left to (u1, v1) top-right.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
    // A general quad, corners counter-clockwise from the bottom-left.
    void AddQuad(const UIVertex& bl, const UIVertex& br, const UIVertex& tr, const UIVertex& tl);
};

}  // namespace Engine
