#pragma once

#include <cstdint>

#include "core/Handle.h"
#include "core/Math.h"
#include "gui/EventInterfaces.h"
#include "gui/UIBehaviour.h"

namespace Engine::UI {

class Graphic;

enum class SelectionTransition : std::uint8_t { None = 0, ColorTint = 1 };

// State colours laid over the target graphic's own colour.
struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
};

// Base of the controls. Designers' fields: "interactable" (true), "transition" ("ColorTint" or
// "None"), "targetGraphic" (a component reference; the Graphic on the same object when absent),
// "colors" ({"normalColor", "pressedColor", "disabledColor", "colorMultiplier"}).
// A control takes input only while it is interactable, active and enabled, and every canvas group
// above it is interactable. A press selects it in the EventSystem.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The own flag, the canvas groups above, and active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    SelectionTransition Transition() const { return _transition; }
    void SetTransition(SelectionTransition value) { _transition = value; }
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& value) { _colors = value; }

    // Makes this the EventSystem's selected object.
    void Select();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnSelect(const PointerEventData& eventData) override;
    void OnDeselect(const PointerEventData& eventData) override;

    // Called by the layout walk with what the canvas groups allow, to show the state colour.
    void RefreshTransition(bool groupsAllowInteraction);

    Selectable* AsSelectable() override { return this; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _selected = false;
    Handle<Graphic> _targetGraphic;
    bool _targetGraphicSet = false;
    SelectionTransition _transition = SelectionTransition::ColorTint;
    ColorBlock _colors;
};

}  // namespace Engine::UI
