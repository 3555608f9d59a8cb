/*
 * Keeps a control's pressed and selected state and shows it as a tint on its target graphic.
 * Pointer and selection handlers only set flags; RefreshTransition later turns the flags into a
 * colour.
 */
#include "gui/Selectable.h"

#include "core/GameObject.h"
#include "gui/CanvasGroup.h"
#include "gui/EventSystem.h"
#include "gui/Graphic.h"

namespace Engine::UI {

void Selectable::Awake() {
    // The flag, not a null test, decides, so a null target set before Awake stays null.
    if (!_targetGraphicSet) _targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    _targetGraphicSet = true;
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) _pressed = false;
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) system->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A control that is enabled but not interactable still takes the press, as its handler ran, so
    // the press does not pass on to a parent.
    if (!IsInteractable()) return;
    _pressed = true;
    Select();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Selectable::OnSelect(const PointerEventData&) {
    _selected = true;
}

void Selectable::OnDeselect(const PointerEventData&) {
    _selected = false;
}

void Selectable::OnDisable() {
    _pressed = false;
    // Takes the state colour off, so the graphic is not left tinted while the control is disabled.
    if (Graphic* g = _targetGraphic.Get(); g && _transition == SelectionTransition::ColorTint)
        g->SetCrossFadeColor(Color::White());
}

void Selectable::RefreshTransition(bool groupsAllowInteraction) {
    if (_transition != SelectionTransition::ColorTint) return;
    Graphic* g = _targetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed, and pressed over normal. The multiplier below scales alpha too:
    // 0.5 with a multiplier of 2 gives 1.
    Color c = !(_interactable && groupsAllowInteraction) ? _colors.disabledColor
              : _pressed                                 ? _colors.pressedColor
                                                         : _colors.normalColor;
    float k = _colors.colorMultiplier;
    g->SetCrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k});
}

}  // namespace Engine::UI
