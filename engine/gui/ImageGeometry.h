#pragma once

#include <cstdint>

#include "core/Math.h"
#include "gui/UIDrawList.h"

namespace Engine::UI {

// The part of a texture a sprite covers, as the image geometry needs it.
struct SpriteFrame {
    const Texture* texture = nullptr;
    Vector2 uvMin{0.f, 0.f};
    Vector2 uvMax{1.f, 1.f};
    Vector2 size{0.f, 0.f};              // pixels
    Vector4 border{0.f, 0.f, 0.f, 0.f};  // nine-slice border in pixels: left, bottom, right, top
};

enum class FillMethod : std::uint8_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Fill origins: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial360 Bottom 0, Right 1,
// Top 2, Left 3.

// Triangles of the image types, in the element's local units (y up).
class ImageGeometry {
public:
    // The rectangle a sprite of that aspect takes inside rect, placed by the pivot.
    static void PreserveAspect(Vector2& min, Vector2& max, Vector2 spriteSize, Vector2 pivot);

    static void Simple(UIDrawList& list, Vector2 min, Vector2 max, const SpriteFrame& frame,
                       const Color& color);
    // Borders shrink evenly when the rectangle is smaller than both borders together.
    static void Sliced(UIDrawList& list, Vector2 min, Vector2 max, const SpriteFrame& frame,
                       const Color& color, float pixelsPerUnit, bool fillCenter);
    static void Filled(UIDrawList& list, Vector2 min, Vector2 max, const SpriteFrame& frame,
                       const Color& color, FillMethod method, int origin, float amount, bool clockwise);
};

}  // namespace Engine::UI
