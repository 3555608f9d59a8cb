#pragma once

#include "core/Component.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "core/Math.h"

namespace Engine {
class ComponentRegistry;
class RectTransform;

namespace UI {
class Image;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace UI {

class SpriteOnOffSelector;

// The animated look of a settings switch: the handle slides to its mirrored position and the
// active background fades in while the toggle is on; the row's icon, when given, shows the state.
class ToggleSwitch final : public Engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void Switch(bool isOn);

    Engine::RectTransform* _handleTransform = nullptr;
    Engine::UI::Image* _backgroundActiveImage = nullptr;
    float _switchDuration = 0.5f;
    SpriteOnOffSelector* _iconSelector = nullptr;  // optional

    Engine::Handle<Engine::UI::Toggle> _toggle;
    Engine::Vector2 _handlePosition{0.f};
    Engine::Color _opaqueColor;
    Engine::Color _transparentColor;
    Engine::Connection _listener;
};

}  // namespace UI
