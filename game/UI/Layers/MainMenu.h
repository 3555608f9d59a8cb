#pragma once

#include <string>

#include "UI/Layers/UILayer.h"

namespace Engine {
class ComponentRegistry;
class SignalBus;

namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace UI::Layers {

// The menu between levels: the level label, the level's goal and the play and shop buttons.
class MainMenu final : public UILayer {
public:
    void Construct(Engine::SignalBus& signalBus);

    using UILayer::Show;
    void Show(int levelNumber, const std::string& levelGoalDescription);

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    Engine::UI::Button* _playButton = nullptr;
    Engine::UI::Button* _shopButton = nullptr;
    Engine::UI::Text* _levelNumberLabel = nullptr;
    std::string _levelLabelText;
    Engine::UI::Text* _levelGoalLabel = nullptr;

    std::string _stringBuilder;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Layers
