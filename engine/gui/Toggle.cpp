/*
 * Keeps an on/off state and shows it through the alpha of a mark graphic; clicks go through
 * SetIsOn, which updates the mark before telling listeners.
 */
#include "gui/Toggle.h"

#include "gui/Graphic.h"

namespace Engine::UI {

void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::SetGraphic(Graphic* graphic) {
    // The replaced graphic gets its full alpha back, or it would stay hidden after an off toggle
    // lets it go.
    if (Graphic* old = _graphic.Get(); old && old != graphic) old->SetCrossFadeAlpha(1.f);
    _graphic = graphic;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* g = _graphic.Get()) g->SetCrossFadeAlpha(_isOn ? 1.f : 0.f);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowMark();
}

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace Engine::UI
