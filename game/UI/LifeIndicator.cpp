/*
 * Switches the sprite of one life and plays its loss burst. Lose sets _isLost and only Show clears
 * it, so Hide leaves the flag as it was.
 */
#include "UI/LifeIndicator.h"

#include "UI/Particles.h"
#include "UI/SpriteOnOffSelector.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "render/ParticleSystem.h"

namespace UI {

void LifeIndicator::Show(bool isAvailable) {
    // Cleared for an unavailable life too: IsLost tells whether Lose has run since the last Show,
    // not which sprite is visible.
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

void LifeIndicator::Register(Engine::ComponentRegistry& registry) {
    registry.Register<LifeIndicator>("LifeIndicator", [](LifeIndicator& c, Engine::FieldReader& r) {
        r.Require("_spriteOnOffSelector", c._spriteOnOffSelector);
        r.Read("_lostParticleSystem", c._lostParticleSystem);
    });
}

}  // namespace UI
