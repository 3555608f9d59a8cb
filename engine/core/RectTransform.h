#pragma once

#include "core/Transform.h"

namespace Engine {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The transform of a UI object: a rectangle placed by anchors inside its parent's rectangle. The local
// position's x and y follow from the anchors and the anchored position; z stays free. A RectTransform
// whose parent is not one (a canvas root) has the size of its sizeDelta.
class RectTransform final : public Transform {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& value);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& value);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(const Vector2& value);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vector2& value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& value);

    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Axis-aligned world rectangle (x, y) around the corners.
    Rect WorldRect() const;

    void SetLocalPosition(const Vector3& value) override;

protected:
    Vector3 LocalTranslation() const override;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference(const Vector2& parentSize) const;
    void Changed();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.f};
    Vector2 _sizeDelta{100.f, 100.f};
};

}  // namespace Engine
