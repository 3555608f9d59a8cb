#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Handle.h"
#include "core/Math.h"
#include "gui/PointerEventData.h"
#include "gui/UIBehaviour.h"

namespace Engine {

class GameObject;

// One pointer change, in screen pixels from the bottom-left corner (y up).
struct PointerInput {
    enum class Kind : std::uint8_t { Down, Up, Move, Cancel };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vector2 position{0.f};
};

// Routes pointers to the UI: a down goes to the topmost graphic that takes pointers, and from there
// to the nearest handler up the hierarchy; the up goes to the object that took the down, and a click
// follows when the pointer is released over the same click handler. Each pointer id is followed on
// its own, so two fingers can hold two controls. Also keeps the selected object. One per scene; the
// last one enabled is Current().
class EventSystem final : public UIBehaviour {
public:
    using Raycaster = std::function<GameObject*(Vector2 screenPoint)>;

    static EventSystem* Current();

    // Handles one pointer change; raycast finds the topmost target under a point.
    void Process(const PointerInput& input, const Raycaster& raycast);
    // Forgets every pointer that is down (the window lost focus, the loop restarted).
    void CancelAll();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler); null clears.
    void SetSelectedGameObject(GameObject* object);

    bool IsPointerDown(int pointerId) const;
    std::size_t PointersDown() const { return _pointers.size(); }

    // The nearest object from start up through its parents with an active and enabled H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start);
    // Calls fn on every active and enabled H of the object; false when there was none.
    template <class H, class Fn>
    static bool Execute(GameObject* target, Fn&& fn);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData* Find(int pointerId);
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit, bool allowClick);

    std::vector<PointerEventData> _pointers;
    Handle<GameObject> _selected;
    bool _selecting = false;
};

}  // namespace Engine

#include "gui/EventSystem.inl"
