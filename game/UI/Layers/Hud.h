#pragma once

#include <string>
#include <vector>

#include "UI/Layers/UILayer.h"

namespace Engine {
class ComponentRegistry;
class ParticleSystem;

namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace UI {
class LifeIndicator;
}

namespace UI::Layers {

// The heads-up display of a level in play: the hit bar, the hits still needed, the goal and one
// life icon per allowed miss.
class Hud final : public UILayer {
public:
    // At every entry into play, from the gameplay reactor's live counts.
    void ResetIndicators(int hitCountGoal, int missCountGoal, int hitCount, int missCount);
    using UILayer::Show;
    void Show(const std::string& levelGoalDescription);
    void IncreaseHitCountIndicator();
    void ShowLostLife();

    int LifeIndicatorCount() const { return int(_lifeIndicators.size()); }

    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void UpdateHitIndicator();
    LifeIndicator* LifeAt(int index, const char* action) const;

    std::vector<LifeIndicator*> _lifeIndicators;
    Engine::UI::Image* _hitProgressFillImage = nullptr;
    Engine::UI::Text* _hitsToWinLabel = nullptr;
    Engine::UI::Text* _levelGoalLabel = nullptr;
    Engine::ParticleSystem* _progressBarParticleSystem = nullptr;
    Engine::ParticleSystem* _progressNumberParticleSystem = nullptr;

    int _hitCount = 0;
    int _hitCountGoal = 0;
    int _lastLostLifeIndex = -1;
};

}  // namespace UI::Layers
