#pragma once

#include <memory>
#include <string>

#include "UI/Layers/UILayer.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace Engine {
class ComponentRegistry;
class ParticleSystem;
class SignalBus;
class Transform;

namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Common {
class PlayerProfile;
}

namespace Skins {
struct Skin;
}

namespace UI::Layers {

// After a won level while a skin is locked: the bar fills from the skin's old progress to its new
// one; a complete skin switches to the unlocked look and is offered, free the first time and for a
// rewarded advertisement afterwards.
class SkinUnlockingMenu final : public UILayer {
public:
    void Construct(Engine::SignalBus& signalBus, Common::PlayerProfile& playerProfile);

    using UILayer::Show;
    void Show(float currentSkinProgress, float resultSkinProgress);

    // The percentage label for a fill value: 0.4 -> "40%", 0.125 -> "12%" (halves to even).
    static void FormatPercentage(float value, std::string& out);

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void FillUpdate(float value);
    void Complete();
    void Get();
    void OnShowed();

    Engine::UI::Text* _titleLabel = nullptr;
    std::string _lockedText;
    std::string _unlockedText;
    UILayer* _lockedSkinGroup = nullptr;
    UILayer* _unlockedSkinGroup = nullptr;
    Engine::UI::Image* _progressBarImage = nullptr;
    float _progressBarFillDuration = 1.f;
    Engine::Ease _progressBarEase = Engine::Ease::Linear;
    Engine::UI::Text* _skinProgressPercentageLabel = nullptr;
    Engine::UI::Button* _continueButton = nullptr;
    Engine::UI::Button* _getButton = nullptr;
    Engine::UI::Button* _denyButton = nullptr;
    Engine::UI::Text* _getButtonLabel = nullptr;
    std::string _getButtonText = "Get!";
    std::string _getButtonVideoGlyphText = "<sprite name=\"video\">";
    Engine::ParticleSystem* _skinProgressCompleteParticleSystem = nullptr;
    Engine::UI::Image* _skinImage = nullptr;
    Engine::Transform* _raysTransform = nullptr;
    float _raysRotationDuration = 1.f;

    std::string _stringBuilder;
    bool _isSkinProgressComplete = false;
    // Set when the fill has nothing to animate: the bar is set at once and, for a complete skin,
    // the completion runs once the screen is shown.
    bool _completeOnShowed = false;
    Engine::Tween _progressBarTween;
    Engine::Tween _raysTween;
    std::shared_ptr<const Skins::Skin> _unlockedSkin;
    Common::PlayerProfile* _playerProfile = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Layers
