/*
 * Swaps one image between two sprites on request, but only while the component's own object is
 * active. A call made while that object is inactive is dropped and not remembered, so after
 * activation the old picture stays until the next ShowOn or ShowOff.
 */
#include "UI/SpriteOnOffSelector.h"

#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "gui/Image.h"
#include "render/Sprite.h"

namespace UI {

void SpriteOnOffSelector::ShowOn() {
    if (GetGameObject().ActiveSelf()) _image->SetSprite(_spriteOn);
}

void SpriteOnOffSelector::ShowOff() {
    if (GetGameObject().ActiveSelf()) _image->SetSprite(_spriteOff);
}

void SpriteOnOffSelector::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SpriteOnOffSelector>("SpriteOnOffSelector",
                                           [](SpriteOnOffSelector& c, Engine::FieldReader& r) {
                                               r.Require("_image", c._image);
                                               r.Read("_spriteOn", c._spriteOn);
                                               r.Read("_spriteOff", c._spriteOff);
                                           });
}

}  // namespace UI
