#pragma once

#include "UI/Layers/UILayer.h"

namespace Engine {
class ComponentRegistry;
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

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    Engine::UI::Button* _settingsButton = nullptr;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI
