#include "UI/Layers/Hud.h"

#include <fmt/format.h>

#include "UI/LifeIndicator.h"
#include "UI/Particles.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "render/ParticleSystem.h"

namespace UI::Layers {

void Hud::ResetIndicators(int hitCountGoal, int missCountGoal, int hitCount, int missCount) {
    Particles::Stop(_progressBarParticleSystem, true);
    Particles::Stop(_progressNumberParticleSystem, true);

    _lastLostLifeIndex = missCount - 1;

    for (LifeIndicator* life : _lifeIndicators)
        if (life) life->Hide();
    for (int i = 0; i < missCountGoal; ++i)
        if (LifeIndicator* life = LifeAt(i, "show")) life->Show(true);
    // The spent lives are the first icons; they show spent without a burst.
    for (int i = 0; i < missCount; ++i)
        if (LifeIndicator* life = LifeAt(i, "mark spent")) life->Show(false);

    _hitCount = hitCount;
    _hitCountGoal = hitCountGoal;
    UpdateHitIndicator();
}

void Hud::Show(const std::string& levelGoalDescription) {
    _levelGoalLabel->SetText(levelGoalDescription);
    UILayer::Show();
}

void Hud::IncreaseHitCountIndicator() {
    ++_hitCount;
    UpdateHitIndicator();
    Particles::Stop(_progressBarParticleSystem, true);
    Particles::Play(_progressBarParticleSystem);
    // The number's sparks of the previous hit finish their lives.
    Particles::Stop(_progressNumberParticleSystem, false);
    Particles::Play(_progressNumberParticleSystem);
}

void Hud::ShowLostLife() {
    ++_lastLostLifeIndex;
    if (LifeIndicator* life = LifeAt(_lastLostLifeIndex, "lose")) life->Lose();
}

void Hud::UpdateHitIndicator() {
    // A goal of zero is already reached: a full bar rather than 0 / 0.
    const float fill = _hitCountGoal > 0 ? float(_hitCount) / float(_hitCountGoal) : 1.f;
    _hitProgressFillImage->SetFillAmount(fill);
    _hitsToWinLabel->SetText(std::to_string(_hitCountGoal - _hitCount));
}

LifeIndicator* Hud::LifeAt(int index, const char* action) const {
    if (index >= 0 && index < int(_lifeIndicators.size()) && _lifeIndicators[std::size_t(index)])
        return _lifeIndicators[std::size_t(index)];
    // Fewer icons than the level's miss goal is a scene fault; the display goes on without that life.
    Engine::Log::Error(fmt::format("Hud '{}': cannot {} life {}: it has {} life icons",
                                   GetGameObject().Name(), action, index, _lifeIndicators.size()));
    return nullptr;
}

void Hud::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<Hud, UILayer>("Hud", [](Hud& c, Engine::FieldReader& r) {
        r.RequireAll("_lifeIndicators", c._lifeIndicators);
        r.Require("_hitProgressFillImage", c._hitProgressFillImage);
        r.Require("_hitsToWinLabel", c._hitsToWinLabel);
        r.Require("_levelGoalLabel", c._levelGoalLabel);
        r.Read("_progressBarParticleSystem", c._progressBarParticleSystem);
        r.Read("_progressNumberParticleSystem", c._progressNumberParticleSystem);
    });
}

}  // namespace UI::Layers
