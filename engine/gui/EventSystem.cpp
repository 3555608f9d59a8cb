/*
 * Turns pointer changes into handler calls on UI objects and keeps the selected object. A down
 * runs Press and stores the pointer's data in _pointers, a move updates that data, and an up or
 * cancel takes it off the list and hands it to Release. Press fills in the targets that Release
 * reads, so both work on the data of one press. Enabled systems share a registry whose last entry
 * is Current().
 */
#include "gui/EventSystem.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Time.h"
#include "gui/EventInterfaces.h"

namespace Engine {

namespace {
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

EventSystem* EventSystem::Current() {
    auto& r = Registry();
    return r.empty() ? nullptr : r.back();
}

void EventSystem::OnEnable() {
    auto& r = Registry();
    // Erased first, so enabling again moves this system to the back and never lists it twice.
    std::erase(r, this);
    r.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Registry(), this);
    // Runs after the erase, so up handlers called from here no longer find this system through
    // Current().
    CancelAll();
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return std::any_of(_pointers.begin(), _pointers.end(),
                       [&](const PointerEventData& p) { return p.pointerId == pointerId; });
}

// The result points into _pointers and holds only until that list changes, so callers copy the
// data before running handlers.
PointerEventData* EventSystem::Find(int pointerId) {
    for (auto& p : _pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (_selecting) {
        // A select or deselect handler selecting again would recurse without end.
        Log::Warning("EventSystem: selection changed again while it was changing; ignored");
        return;
    }
    if (_selected.Get() == object) return;
    _selecting = true;
    PointerEventData data;
    GameObject* old = _selected.Get();
    // _selected changes between the two calls: a deselect handler still reads the old object from
    // CurrentSelectedGameObject(), a select handler the new one.
    Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    _selected = object;
    Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    _selecting = false;
}

void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.pointerCurrentRaycast = hit;
    data.pressPosition = data.position;
    data.clickTime = Time::UnscaledTime();
    data.eligibleForClick = true;

    // Pressing anything but the selected control (or nothing) clears the selection first; a control
    // that takes the press selects itself in its own handler.
    if (GetEventHandler<ISelectHandler>(hit) != _selected.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = nullptr;
    // Stops at the first object whose down handlers ran, so pressing a label without one lets the
    // button above it take the press.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t && !pressed; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        if (Execute<IPointerDownHandler>(&o, [&](IPointerDownHandler& h) { h.OnPointerDown(data); }))
            pressed = &o;
    }
    GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
    // With no down handler on the way up, the click handler stands in and is the one offered the
    // up.
    data.pointerPress = pressed ? pressed : click;
    data.pointerClick = click;
}

void EventSystem::Release(PointerEventData& data, GameObject* hit, bool allowClick) {
    data.pointerCurrentRaycast = hit;
    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = data.pointerClick.Get();
    // Compares click handlers, not hit objects: a press on a button's icon and a release on its
    // label still click when both lead up to the same handler.
    if (allowClick && data.eligibleForClick && click && GetEventHandler<IPointerClickHandler>(hit) == click)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
}

void EventSystem::Process(const PointerInput& input, const Raycaster& raycast) {
    switch (input.kind) {
        case PointerInput::Kind::Down: {
            if (PointerEventData* stale = Find(input.pointerId)) {
                // A second down without an up: the first press ends without a click.
                PointerEventData old = *stale;
                std::erase_if(_pointers,
                              [&](const PointerEventData& p) { return p.pointerId == input.pointerId; });
                Release(old, nullptr, false);
            }
            PointerEventData data;
            data.pointerId = input.pointerId;
            data.position = input.position;
            GameObject* hit = raycast ? raycast(input.position) : nullptr;
            Press(data, hit);
            // Stored only after the down handlers ran, so IsPointerDown is still false for this id
            // inside them. The check keeps an entry that a handler added for the same id through a
            // nested call.
            if (!Find(input.pointerId)) _pointers.push_back(data);
            break;
        }
        case PointerInput::Kind::Move: {
            if (PointerEventData* data = Find(input.pointerId)) {
                // The step since the last change, not since the press: x going from 10 to 14 gives
                // 4.
                data->delta = input.position - data->position;
                data->position = input.position;
            }
            break;
        }
        case PointerInput::Kind::Up:
        case PointerInput::Kind::Cancel: {
            PointerEventData* found = Find(input.pointerId);
            if (!found) break;  // an up without a down in the UI (pressed before it existed)
            // Handlers may press or release other pointers, so work on a copy taken off the list.
            PointerEventData data = *found;
            std::erase_if(_pointers,
                          [&](const PointerEventData& p) { return p.pointerId == input.pointerId; });
            data.delta = input.position - data.position;
            data.position = input.position;
            bool up = input.kind == PointerInput::Kind::Up;
            GameObject* hit = up && raycast ? raycast(input.position) : nullptr;
            Release(data, hit, up);
            break;
        }
    }
}

void EventSystem::CancelAll() {
    std::vector<PointerEventData> pointers;
    // The swap empties _pointers before any handler runs, so a nested CancelAll finds nothing to
    // release twice.
    pointers.swap(_pointers);
    for (auto& data : pointers) Release(data, nullptr, false);
}

}  // namespace Engine
