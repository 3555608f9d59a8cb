#pragma once

#include <cstdint>
#include <memory>

#include "gui/Graphic.h"
#include "gui/ImageGeometry.h"

namespace Engine {
class Sprite;
}  // namespace Engine

namespace Engine::UI {

enum class ImageType : std::uint8_t { Simple = 0, Sliced = 1, Filled = 2 };

// A sprite, or a plain rectangle of its colour. Designers' fields: "sprite" ({"asset": "...png"}),
// "color", "raycastTarget", "imageType" ("Simple", "Sliced", "Filled"), "preserveAspect" (false),
// "fillCenter" (true), "pixelsPerUnitMultiplier" (1: sliced borders are the sprite's border pixels
// in canvas units), "fillMethod" ("Horizontal", "Vertical", "Radial360"), "fillOrigin" (0; Horizontal:
// 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left),
// "fillAmount" (1), "fillClockwise" (true).
class Image final : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    // Null draws a plain rectangle of the colour.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType value);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod value);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int value);
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);

protected:
    void OnPopulateMesh(UIDrawList& mesh, const Rect& rect) override;

private:
    SpriteFrame Frame() const;

    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    float _pixelsPerUnitMultiplier = 1.f;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.f;
    bool _fillClockwise = true;
};

}  // namespace Engine::UI
