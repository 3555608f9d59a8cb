/*
 * Turns a press of its button into a Settings command on the signal bus. Construct has to run
 * before the first press, because the handler uses the stored bus.
 */
#include "UI/SettingsButton.h"

#include "Common/Commands.h"
#include "UI/Listen.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "di/SignalBus.h"
#include "gui/Button.h"

namespace UI {

void SettingsButton::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void SettingsButton::Awake() {
    // The handler captures this, so Listen ties it to this component's lifetime.
    Listen(_settingsButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Settings>(); });
}

void SettingsButton::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<SettingsButton, UILayer>(
        "SettingsButton",
        [](SettingsButton& c, Engine::FieldReader& r) { r.Require("_settingsButton", c._settingsButton); });
}

}  // namespace UI
