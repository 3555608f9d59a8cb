#include "gui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& eventData) {
    bool wasPressed = IsPressed();
    Selectable::OnPointerUp(eventData);
    if (wasPressed) onPointerUp.Invoke();
}

}  // namespace Engine::UI
