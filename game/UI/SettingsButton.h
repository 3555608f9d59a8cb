#pragma once

#include "UI/Layers/UILayer.h"

namespace Engine {
class SignalBus;
namespace UI {
class Button;
}
}  // namespace Engine

namespace UI {

// The gear in the corner; the settings popup hides it while it is open.
class SettingsButton final : public Layers::UILayer {
public:
    void Construct(Engine::SignalBus& signalBus);

protected:
    void Awake() override;

private:
    friend class ScreenComponents;

    Engine::UI::Button* _settingsButton = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI
