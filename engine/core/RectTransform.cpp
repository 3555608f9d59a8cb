/*
 * Computes a UI rectangle's size and position on demand from its anchors, pivot and parent. Sizes
 * are resolved by climbing the chain of RectTransform parents, ending at the first parent of
 * another kind, which counts as size zero. Setters store the value and mark the transform dirty.
 */
#include "core/RectTransform.h"

#include <algorithm>

namespace Engine {

Vector2 RectTransform::ParentSize() const {
    auto* parent = dynamic_cast<const RectTransform*>(Parent());
    return parent ? parent->Size() : Vector2(0.f);
}

Vector2 RectTransform::AnchorReference(const Vector2& parentSize) const {
    auto* parent = dynamic_cast<const RectTransform*>(Parent());
    if (!parent) return Vector2(0.f);
    Vector2 parentMin = -parent->_pivot * parentSize;
    // The reference point lies between the anchors at this rectangle's own pivot fraction. In a
    // 200x100 parent with a centred pivot, both anchors at (1, 1) give (100, 50).
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentMin + anchor * parentSize;
}

Vector3 RectTransform::LocalTranslation() const {
    Vector2 xy = AnchorReference(ParentSize()) + _anchoredPosition;
    return {xy.x, xy.y, Transform::LocalTranslation().z};
}

void RectTransform::SetLocalPosition(const Vector3& value) {
    _anchoredPosition = Vector2(value) - AnchorReference(ParentSize());
    // Only z is kept in the base, since LocalTranslation derives x and y from the anchored
    // position.
    SetLocalPositionRaw({0.f, 0.f, value.z});
    MarkDirty();
}

Rect RectTransform::GetRect() const {
    // Anchors 0 to 1 in a 200x100 parent with sizeDelta (-20, -10) give 180x90; equal anchors
    // leave just sizeDelta.
    Vector2 size = (_anchorMax - _anchorMin) * ParentSize() + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = TransformPoint({r.x, r.y, 0.f});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0.f});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0.f});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0.f});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// Any rectangle change moves or resizes the children, so the whole subtree is refreshed.
void RectTransform::Changed() {
    MarkDirty();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    _anchorMin = value;
    Changed();
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    _anchorMax = value;
    Changed();
}
void RectTransform::SetPivot(const Vector2& value) {
    _pivot = value;
    Changed();
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    _anchoredPosition = value;
    Changed();
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    _sizeDelta = value;
    Changed();
}

}  // namespace Engine
