/*
 * Keeps the popup, the settings button that gives way to it and the game's pause in step through
 * the overridden Show and Hide. The switches take their first values from the player profile and
 * afterwards only send commands; the profile is not written here. Construct must run before Awake,
 * which already reads the profile.
 */
#include "UI/Layers/SettingsPopup.h"

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "UI/Listen.h"
#include "UI/SettingsButton.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "di/SignalBus.h"
#include "gui/Button.h"
#include "gui/Toggle.h"

namespace UI::Layers {

void SettingsPopup::Construct(::UI::SettingsButton& settingsButton, Common::PlayerProfile& playerProfile,
                              Engine::SignalBus& signalBus) {
    _settingsButton = &settingsButton;
    _playerProfile = &playerProfile;
    _signalBus = &signalBus;
}

void SettingsPopup::Awake() {
    // Goes through the overriding Hide, so closing also brings back the settings button and fires
    // Resume.
    Listen(_closeButton->onClick, *this, [this] { Hide(); });
    Listen(_privacyPolicyButton->onClick, *this,
           [this] { _signalBus->Fire<Common::Commands::PrivacyPolicy>(); });

    // Each value goes in before its listener, so opening the game fires no command.
    _soundsToggle->SetIsOn(_playerProfile->IsSoundsEnabled());
    Listen(_soundsToggle->onValueChanged, *this, [this](bool value) { ToggleSounds(value); });
    _vibrationToggle->SetIsOn(_playerProfile->IsVibrationEnabled());
    Listen(_vibrationToggle->onValueChanged, *this, [this](bool value) { ToggleVibration(value); });
}

void SettingsPopup::ToggleSounds(bool value) {
    _signalBus->Fire(Common::Commands::EnableSounds(value));
}

void SettingsPopup::ToggleVibration(bool value) {
    _signalBus->Fire(Common::Commands::EnableVibration(value));
}

void SettingsPopup::Show() {
    _signalBus->Fire<Common::Commands::Pause>();
    _settingsButton->Hide();
    UILayer::Show();
}

// Undoes Show in reverse order, with Resume last, after the layer's own Hide and the button's
// return. No open state is checked: each call fires Resume, so calls should pair with Show.
void SettingsPopup::Hide() {
    UILayer::Hide();
    _settingsButton->Show();
    _signalBus->Fire<Common::Commands::Resume>();
}

void SettingsPopup::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<SettingsPopup, UILayer>(
        "SettingsPopup", [](SettingsPopup& c, Engine::FieldReader& r) {
            r.Require("_closeButton", c._closeButton);
            r.Require("_privacyPolicyButton", c._privacyPolicyButton);
            r.Require("_soundsToggle", c._soundsToggle);
            r.Require("_vibrationToggle", c._vibrationToggle);
        });
}

}  // namespace UI::Layers
