#pragma once

#include <string>

#include "UI/Layers/UILayer.h"
#include "tween/Tween.h"

namespace Engine {
class ComponentRegistry;
class SignalBus;

namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace AdsManagement {
class AdsManager;
}

namespace UI {
class ButtonAnimator;
}

namespace UI::Layers {

// Shown when a level is lost: a continue for a rewarded advertisement while the countdown bar
// empties, then a restart. A cancel, which shows up after a short real-time delay, makes the
// countdown run out ten times as fast.
class GameOverMenu final : public UILayer {
public:
    void Construct(Engine::SignalBus& signalBus, AdsManagement::AdsManager& adsManager);

    using UILayer::Show;
    void Show(int levelNumber);

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void StartCountdown();
    void ShowRestartButton();
    void RequestContinue();

    Engine::UI::Image* _countdownBarFillImage = nullptr;
    float _countdownTime = 0.f;
    float _cancelButtonAppearanceDelayTime = 0.f;
    Engine::UI::Button* _continueButton = nullptr;
    ::UI::ButtonAnimator* _continueButtonAnimator = nullptr;
    Engine::UI::Button* _restartButton = nullptr;
    Engine::UI::Button* _cancelButton = nullptr;
    Engine::UI::Text* _levelNumberLabel = nullptr;
    std::string _levelLabelTextStart;
    std::string _levelLabelTextEnd;

    std::string _stringBuilder;
    Engine::SignalBus* _signalBus = nullptr;
    AdsManagement::AdsManager* _adsManager = nullptr;
    Engine::Tween _countdownBarFillTween;
    Engine::Tween _menuButtonAppearanceTween;
};

}  // namespace UI::Layers
