#pragma once

#include "core/Event.h"
#include "gui/Selectable.h"

namespace Engine::UI {

// A control that reports clicks: a press and a release over it. Designers' fields: those of
// Selectable. onPointerDown and onPointerUp report the press and its release while the button is
// interactable (for press animations that are not components of their own).
class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
};

}  // namespace Engine::UI
