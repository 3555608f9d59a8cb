#include "UI/Layers/MainMenu.h"

#include "Common/Commands.h"
#include "UI/Listen.h"
#include "di/SignalBus.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace UI::Layers {

void MainMenu::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void MainMenu::Awake() {
    Listen(_playButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Play>(); });
    Listen(_shopButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Shop>(); });
}

void MainMenu::Show(int levelNumber, const std::string& levelGoalDescription) {
    _stringBuilder.clear();
    _stringBuilder.append(_levelLabelText).append(" ").append(std::to_string(levelNumber));
    _levelNumberLabel->SetText(_stringBuilder);
    _levelGoalLabel->SetText(levelGoalDescription);
    UILayer::Show();
}

}  // namespace UI::Layers
