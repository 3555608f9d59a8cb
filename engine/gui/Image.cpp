/*
 * Holds an image's settings and picks the ImageGeometry routine that builds its mesh. Setters mark
 * the mesh dirty only when a value really changes; the next Rebuild then calls OnPopulateMesh,
 * which reads the sprite through Frame.
 */
#include "gui/Image.h"

#include <algorithm>

#include "render/Sprite.h"
#include "render/Texture.h"

namespace Engine::UI {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares the pointer only: changes made inside the same sprite do not rebuild the mesh.
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(ImageType value) {
    if (_type != value) SetVerticesDirty();
    _type = value;
}
void Image::SetPreserveAspect(bool value) {
    if (_preserveAspect != value) SetVerticesDirty();
    _preserveAspect = value;
}
void Image::SetFillCenter(bool value) {
    if (_fillCenter != value) SetVerticesDirty();
    _fillCenter = value;
}
void Image::SetPixelsPerUnitMultiplier(float value) {
    // The multiplier ends up in a divisor of the border widths, so it is kept above zero.
    value = std::max(value, 0.01f);
    if (_pixelsPerUnitMultiplier != value) SetVerticesDirty();
    _pixelsPerUnitMultiplier = value;
}
void Image::SetFillMethod(FillMethod value) {
    if (_fillMethod != value) SetVerticesDirty();
    _fillMethod = value;
}
void Image::SetFillOrigin(int value) {
    if (_fillOrigin != value) SetVerticesDirty();
    _fillOrigin = value;
}
void Image::SetFillAmount(float value) {
    // Clamped before the comparison, so going from 1 to 1.5 changes nothing and costs no rebuild.
    value = Math::Clamp01(value);
    if (_fillAmount != value) SetVerticesDirty();
    _fillAmount = value;
}
void Image::SetFillClockwise(bool value) {
    if (_fillClockwise != value) SetVerticesDirty();
    _fillClockwise = value;
}

SpriteFrame Image::Frame() const {
    SpriteFrame frame;
    // Without a sprite or its texture the default frame goes back: null texture and zero size,
    // which OnPopulateMesh takes as having no sprite.
    if (!_sprite || !_sprite->GetTexture()) return frame;
    frame.texture = _sprite->GetTexture().get();
    frame.uvMin = _sprite->UvMin();
    frame.uvMax = _sprite->UvMax();
    frame.size = _sprite->Size();
    frame.border = _sprite->Border();
    return frame;
}

void Image::OnPopulateMesh(UIDrawList& mesh, const Rect& rect) {
    const SpriteFrame frame = Frame();
    Vector2 min = rect.Min(), max = rect.Max();
    // The mesh is built white because the graphic's own colour arrives later, in the tint from
    // Graphic::Draw.
    const Color white = Color::White();
    const bool hasSprite = frame.size.x > 0.f && frame.size.y > 0.f;
    switch (_type) {
        case ImageType::Sliced:
            // A sprite at 200 pixels per unit with multiplier 1 passes 2, so a 20 pixel border
            // becomes 10 units wide. Without a sprite there are no borders to cut, and the case
            // falls through to the plain rectangle.
            if (hasSprite) {
                // Borders are authored at 100 sprite pixels per unit, like the canvas's reference.
                ImageGeometry::Sliced(mesh, min, max, frame, white,
                                      _sprite->PixelsPerUnit() / 100.f * _pixelsPerUnitMultiplier,
                                      _fillCenter);
                break;
            }
            [[fallthrough]];
        case ImageType::Simple:
            if (_preserveAspect && hasSprite)
                ImageGeometry::PreserveAspect(min, max, frame.size, GetRectTransform().Pivot());
            ImageGeometry::Simple(mesh, min, max, frame, white);
            break;
        case ImageType::Filled:
            if (_preserveAspect && hasSprite)
                ImageGeometry::PreserveAspect(min, max, frame.size, GetRectTransform().Pivot());
            ImageGeometry::Filled(mesh, min, max, frame, white, _fillMethod, _fillOrigin, _fillAmount,
                                  _fillClockwise);
            break;
    }
}

}  // namespace Engine::UI
