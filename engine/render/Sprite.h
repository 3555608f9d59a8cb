#pragma once

#include <memory>
#include <string>

#include "core/Math.h"

namespace Engine {

class Texture;

// A rectangle of a texture for the UI: rect in texture pixels from the bottom-left corner, a nine-slice
// border (left, bottom, right, top, in pixels), a pivot (0..1 of the rect) and pixels per unit.
class Sprite {
public:
    Sprite() : Sprite(nullptr, Vector4(0.f)) {}
    Sprite(std::shared_ptr<Texture> texture, Vector4 rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.f, Vector4 border = Vector4(0.f));
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    Vector4 Rect() const { return _rect; }  // x, y, width, height
    Vector2 Size() const { return {_rect.z, _rect.w}; }
    Vector4 Border() const { return _border; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // The rect in texture coordinates ((0, 0) bottom-left).
    Vector2 UvMin() const;
    Vector2 UvMax() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::shared_ptr<Texture> _texture;
    Vector4 _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    Vector4 _border;
    std::string _name;
};

}  // namespace Engine
