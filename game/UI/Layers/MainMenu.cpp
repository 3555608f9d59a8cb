/*
 * Writes the level and goal texts before the layer appears and turns clicks on its two buttons
 * into commands on the signal bus. The click handlers read the bus pointer that Construct stores,
 * so Construct has to come before the first click.
 */
#include "UI/Layers/MainMenu.h"

#include "Common/Commands.h"
#include "UI/Listen.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "di/SignalBus.h"
#include "gui/Button.h"
#include "gui/Text.h"

namespace UI::Layers {

void MainMenu::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void MainMenu::Awake() {
    Listen(_playButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Play>(); });
    Listen(_shopButton->onClick, *this, [this] { _signalBus->Fire<Common::Commands::Shop>(); });
}

void MainMenu::Show(int levelNumber, const std::string& levelGoalDescription) {
    // The buffer is a member kept between calls, so the previous text has to go first. A label
    // text of "Level" and the number 7 give "Level 7".
    _stringBuilder.clear();
    _stringBuilder.append(_levelLabelText).append(" ").append(std::to_string(levelNumber));
    _levelNumberLabel->SetText(_stringBuilder);
    _levelGoalLabel->SetText(levelGoalDescription);
    UILayer::Show();
}

void MainMenu::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<MainMenu, UILayer>("MainMenu", [](MainMenu& c, Engine::FieldReader& r) {
        r.Require("_playButton", c._playButton);
        r.Require("_shopButton", c._shopButton);
        r.Require("_levelNumberLabel", c._levelNumberLabel);
        r.Read("_levelLabelText", c._levelLabelText);
        r.Require("_levelGoalLabel", c._levelGoalLabel);
    });
}

}  // namespace UI::Layers
