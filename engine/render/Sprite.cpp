/*
 * Keeps a pixel rectangle of a shared texture and turns it into texture coordinates on request,
 * dividing by the texture's current size each time.
 */
#include "render/Sprite.h"

#include <algorithm>

#include "render/Texture.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Vector4 rect, Vector2 pivot, float pixelsPerUnit,
               Vector4 border)
    : _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f),
      _border(glm::max(border, Vector4(0.f))) {
    if (_texture) _name = _texture->Name();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    // Both sizes are read before the next line moves the pointer away; a null texture gives an
    // empty rect.
    Vector4 rect(0.f, 0.f, texture ? float(texture->Width()) : 0.f, texture ? float(texture->Height()) : 0.f);
    return std::make_shared<Sprite>(std::move(texture), rect);
}

Vector2 Sprite::UvMin() const {
    if (!_texture) return Vector2(0.f);
    return {_rect.x / float(_texture->Width()), _rect.y / float(_texture->Height())};
}

Vector2 Sprite::UvMax() const {
    if (!_texture) return Vector2(1.f);
    // A rect of (32, 0, 64, 64) in a 128 x 64 texture runs from (0.25, 0) to (0.75, 1).
    return {(_rect.x + _rect.z) / float(_texture->Width()), (_rect.y + _rect.w) / float(_texture->Height())};
}

}  // namespace Engine
