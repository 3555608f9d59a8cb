#pragma once

#include "core/Event.h"
#include "core/Handle.h"
#include "gui/Selectable.h"

namespace Engine::UI {

class Graphic;

// An on/off control: a click flips it. Designers' fields: those of Selectable, "isOn" (false) and
// "graphic" (the mark shown while on; optional).
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // Tells the listeners only when the value really changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void ShowMark();

    bool _isOn = false;
    Handle<Graphic> _graphic;
};

}  // namespace Engine::UI
