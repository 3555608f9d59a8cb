#include "UI/SpriteOnOffSelector.h"

#include "core/GameObject.h"
#include "render/Sprite.h"
#include "ui/Image.h"

namespace UI {

void SpriteOnOffSelector::ShowOn() {
    if (GetGameObject().ActiveSelf()) _image->SetSprite(_spriteOn);
}

void SpriteOnOffSelector::ShowOff() {
    if (GetGameObject().ActiveSelf()) _image->SetSprite(_spriteOff);
}

}  // namespace UI
