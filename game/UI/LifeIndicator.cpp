#include "UI/LifeIndicator.h"

#include "UI/Particles.h"
#include "UI/SpriteOnOffSelector.h"
#include "core/GameObject.h"

namespace UI {

void LifeIndicator::Show(bool isAvailable) {
    _isLost = false;
    GetGameObject().SetActive(true);
    if (isAvailable)
        _spriteOnOffSelector->ShowOn();
    else
        _spriteOnOffSelector->ShowOff();
}

void LifeIndicator::Lose() {
    if (_isLost) return;
    Particles::Play(_lostParticleSystem);
    _spriteOnOffSelector->ShowOff();
    _isLost = true;
}

void LifeIndicator::Hide() {
    GetGameObject().SetActive(false);
}

}  // namespace UI
