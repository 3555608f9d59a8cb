#pragma once

#include "UI/Layers/UILayer.h"

namespace Engine {
class ComponentRegistry;
class SignalBus;

namespace UI {
class Button;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace Common {
class PlayerProfile;
}

namespace UI {
class SettingsButton;
}

namespace UI::Layers {

// The sound and vibration switches, the privacy policy and the close button. Opening it pauses a
// level in play and closing it resumes it.
class SettingsPopup final : public UILayer {
public:
    void Construct(::UI::SettingsButton& settingsButton, Common::PlayerProfile& playerProfile,
                   Engine::SignalBus& signalBus);

    void Show() override;
    void Hide() override;

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void ToggleSounds(bool value);
    void ToggleVibration(bool value);

    Engine::UI::Button* _closeButton = nullptr;
    Engine::UI::Button* _privacyPolicyButton = nullptr;
    Engine::UI::Toggle* _soundsToggle = nullptr;
    Engine::UI::Toggle* _vibrationToggle = nullptr;

    ::UI::SettingsButton* _settingsButton = nullptr;
    Common::PlayerProfile* _playerProfile = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Layers
