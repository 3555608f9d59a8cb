/*
 * Follows the toggle on the same object and animates a handle, a background and an optional icon
 * to match it. Awake records the resting position and subscribes; from then on each value change
 * runs Switch, until OnDestroy disconnects the listener, whose lambda holds this.
 */
#include "UI/ToggleSwitch.h"

#include "UI/SpriteOnOffSelector.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/RectTransform.h"
#include "gui/Image.h"
#include "gui/Toggle.h"
#include "tween/Tweens.h"

namespace UI {

void ToggleSwitch::Awake() {
    _toggle = GetComponent<Engine::UI::Toggle>();
    if (!_toggle) {
        Engine::Log::Error("ToggleSwitch on '" + GetGameObject().Name() + "' has no Toggle on its object");
        return;
    }
    // Read before any tween moves the handle, since this is the off position and its negation on
    // both axes is the on position: (-30, 0) when off gives (30, 0) when on.
    _handlePosition = _handleTransform->AnchoredPosition();
    _listener = _toggle->onValueChanged.Add([this](bool isOn) { Switch(isOn); });
    // Both colours are white and differ only in alpha, so Switch fades the background and replaces
    // a tint from the scene.
    _opaqueColor = Engine::Color(1.f, 1.f, 1.f, 1.f);
    _transparentColor = Engine::Color(1.f, 1.f, 1.f, 0.f);
    // An off toggle keeps the look the scene gave it, but its icon says off.
    if (_toggle->IsOn())
        Switch(true);
    else if (_iconSelector)
        _iconSelector->ShowOff();
}

void ToggleSwitch::OnDestroy() {
    _listener.Disconnect();
}

void ToggleSwitch::Switch(bool isOn) {
    if (_iconSelector) isOn ? _iconSelector->ShowOn() : _iconSelector->ShowOff();
    // Neither kept nor killed: a quick second change runs beside the first.
    Engine::Tweens::AnchorPos(*_handleTransform, isOn ? -_handlePosition : _handlePosition, _switchDuration,
                              false)
        .SetEase(Engine::Ease::InOutBack);
    Engine::Tweens::ColorTo(*_backgroundActiveImage, isOn ? _opaqueColor : _transparentColor,
                            _switchDuration);
}

void ToggleSwitch::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ToggleSwitch>("ToggleSwitch", [](ToggleSwitch& c, Engine::FieldReader& r) {
        r.Require("_handleTransform", c._handleTransform);
        r.Require("_backgroundActiveImage", c._backgroundActiveImage);
        r.Read("_switchDuration", c._switchDuration);
        r.Read("_iconSelector", c._iconSelector);
    });
}

}  // namespace UI
