#include "UI/SettingsButton.h"

#include "Common/Commands.h"
#include "UI/Listen.h"
#include "di/SignalBus.h"
#include "ui/Button.h"

namespace UI {

void SettingsButton::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void SettingsButton::Awake() {
    Listen(_settingsButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Settings>(); });
}

}  // namespace UI
