/*
 * Builds the rectangles and fans for the image types and adds them to a UIDrawList. Each routine
 * works out positions and texture coordinates side by side, so the picture stays matched to the
 * shape. Sliced falls back to Simple when there is no border, and Filled crops along an axis or
 * sweeps around the centre. PreserveAspect adds nothing; it narrows the bounds beforehand.
 */
#include "gui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Engine::UI {

void ImageGeometry::PreserveAspect(Vector2& min, Vector2& max, Vector2 spriteSize, Vector2 pivot) {
    if (spriteSize.x <= 0.f || spriteSize.y <= 0.f) return;
    Vector2 size = max - min;
    if (size.x <= 0.f || size.y <= 0.f) return;
    float spriteRatio = spriteSize.x / spriteSize.y;
    float rectRatio = size.x / size.y;
    // The sprite is wider than the rectangle, so the width stays and the height shrinks. A 200x100
    // sprite in a 100x100 rectangle from 0 to 100 gets h = 50; with pivot 0.5 it spans y 25 to 75.
    if (spriteRatio > rectRatio) {
        float h = size.x / spriteRatio;
        min.y += (size.y - h) * pivot.y;
        max.y = min.y + h;
    } else {
        float w = size.y * spriteRatio;
        min.x += (size.x - w) * pivot.x;
        max.x = min.x + w;
    }
}

void ImageGeometry::Simple(UIDrawList& list, Vector2 min, Vector2 max, const SpriteFrame& frame,
                           const Color& color) {
    list.AddRect(min, max, frame.uvMin, frame.uvMax, color, frame.texture);
}

void ImageGeometry::Sliced(UIDrawList& list, Vector2 min, Vector2 max, const SpriteFrame& frame,
                           const Color& color, float pixelsPerUnit, bool fillCenter) {
    if (frame.size.x <= 0.f || frame.size.y <= 0.f ||
        (frame.border.x <= 0.f && frame.border.y <= 0.f && frame.border.z <= 0.f && frame.border.w <= 0.f)) {
        Simple(list, min, max, frame, color);
        return;
    }
    float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    Vector2 size = max - min;
    // A border wider than its sprite would fold the middle over; shrink it to fit the picture.
    Vector4 border = glm::max(frame.border, Vector4(0.f));
    // Borders of 80 and 120 on a sprite 100 wide are scaled by 0.5 to 40 and 60. The vertical pair
    // keeps its size.
    if (border.x + border.z > frame.size.x)
        border *=
            Vector4(frame.size.x / (border.x + border.z), 1.f, frame.size.x / (border.x + border.z), 1.f);
    if (border.y + border.w > frame.size.y)
        border *=
            Vector4(1.f, frame.size.y / (border.y + border.w), 1.f, frame.size.y / (border.y + border.w));
    float left = border.x / ppu, bottom = border.y / ppu;
    float right = border.z / ppu, top = border.w / ppu;
    // Borders of 20 and 30 in a width of 25 give k = 0.5, so 10 and 15. Only the positions shrink;
    // the texture coordinates below still use the full border, so corners are squeezed and not
    // cropped.
    if (left + right > size.x && left + right > 0.f) {
        float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > size.y && bottom + top > 0.f) {
        float k = size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Vector2 uvSize = frame.uvMax - frame.uvMin;
    const std::array<float, 4> xs{min.x, min.x + left, max.x - right, max.x};
    const std::array<float, 4> ys{min.y, min.y + bottom, max.y - top, max.y};
    // Border pixels become a share of the sprite's own part of the texture: 10 of 100 pixels in a
    // range from 0.25 to 0.75 cuts at 0.30.
    const std::array<float, 4> us{frame.uvMin.x, frame.uvMin.x + uvSize.x * border.x / frame.size.x,
                                  frame.uvMax.x - uvSize.x * border.z / frame.size.x, frame.uvMax.x};
    const std::array<float, 4> vs{frame.uvMin.y, frame.uvMin.y + uvSize.y * border.y / frame.size.y,
                                  frame.uvMax.y - uvSize.y * border.w / frame.size.y, frame.uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            list.AddRect({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                         {us[col + 1], vs[row + 1]}, color, frame.texture);
        }
    }
}

void ImageGeometry::Filled(UIDrawList& list, Vector2 min, Vector2 max, const SpriteFrame& frame,
                           const Color& color, FillMethod method, int origin, float amount, bool clockwise) {
    amount = Math::Clamp01(amount);
    if (amount <= 0.f) return;
    Vector2 uvMin = frame.uvMin, uvMax = frame.uvMax;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        // Axis 0 is x and 1 is y. Cropping position and texture by the same share uncovers the
        // picture without squashing it: from 0 to 200 with amount 0.25 and origin 1, the bar
        // covers 150 to 200. Any origin but 1 fills from the low end.
        int axis = method == FillMethod::Horizontal ? 0 : 1;
        float extent = (max[axis] - min[axis]) * amount;
        float uvExtent = (uvMax[axis] - uvMin[axis]) * amount;
        if (origin == 1) {
            min[axis] = max[axis] - extent;
            uvMin[axis] = uvMax[axis] - uvExtent;
        } else {
            max[axis] = min[axis] + extent;
            uvMax[axis] = uvMin[axis] + uvExtent;
        }
        list.AddRect(min, max, uvMin, uvMax, color, frame.texture);
        return;
    }
    if (amount >= 1.f) {
        list.AddRect(min, max, uvMin, uvMax, color, frame.texture);
        return;
    }
    // Angles are taken in the unit square, so a quarter of the fill always reaches an edge's middle
    // whatever the rectangle's proportions.
    static constexpr float originAngles[4] = {-90.f, 0.f, 90.f, 180.f};
    const float start = originAngles[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.f : 1.f;
    const float sweep = amount * 360.f;

    // At most seven points are used: the centre, the start, four corners and the end.
    std::array<Vector2, 8> square{};
    int count = 0;
    auto edgePoint = [](float degrees) {
        float a = degrees * Math::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge, so 45 degrees gives (1, 1). That component is never near zero.
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    square[count++] = {0.f, 0.f};
    square[count++] = edgePoint(start);
    std::array<float, 4> cornerOffsets{};
    int corners = 0;
    for (float cornerAngle : {45.f, 135.f, 225.f, 315.f}) {
        // How far the sweep travels before it meets this corner; adding 720 keeps fmod's input
        // positive. Clockwise from the bottom, the corner at 225 gives -315 + 720 = 405, so 45.
        float rel = std::fmod((cornerAngle - start) * dir + 720.f, 360.f);
        // A corner exactly at the end of the sweep is left out, because the end point already
        // lands there.
        if (rel > 0.f && rel < sweep) cornerOffsets[corners++] = rel;
    }
    // The fan needs its corners in sweep order, but the loop finds them by angle: a clockwise half
    // from the bottom collects 135 before 45.
    for (int i = 1; i < corners; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && cornerOffsets[j - 1] > cornerOffsets[j]; --j)
            std::swap(cornerOffsets[j - 1], cornerOffsets[j]);
    for (int i = 0; i < corners; ++i) square[count++] = edgePoint(start + dir * cornerOffsets[i]);
    square[count++] = edgePoint(start + dir * sweep);

    std::array<Vector2, 8> positions{}, uvs{};
    Vector2 size = max - min, uvSize = uvMax - uvMin;
    for (int i = 0; i < count; ++i) {
        // Moves the square from -1..1 to 0..1, which then scales to the rectangle and the texture
        // range alike.
        Vector2 t = (square[i] + 1.f) * 0.5f;
        positions[i] = min + t * size;
        uvs[i] = uvMin + t * uvSize;
    }
    list.AddFan(positions.data(), uvs.data(), count, color, frame.texture);
}

}  // namespace Engine::UI
