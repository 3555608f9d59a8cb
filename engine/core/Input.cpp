/*
 * Filters raw pointer events against the list of pointers held down, queues the accepted ones, and
 * hands the queue over as one frame's events.
 */
#include "core/Input.h"

#include <algorithm>

namespace Engine {

void Input::Push(const PointerEvent& event) {
    auto it =
        std::find_if(_down.begin(), _down.end(), [&](const Down& d) { return d.id == event.pointerId; });
    switch (event.type) {
        case PointerEventType::Down:
            if (it != _down.end()) return;  // a repeated press of a pointer already down
            if (!_multiTouch && !_down.empty()) return;
            _down.push_back({event.pointerId, event.position});
            break;
        case PointerEventType::Up:
            if (it == _down.end()) return;
            _down.erase(it);
            break;
        // With multi-touch off and pointer 0 down, a move of pointer 1 is dropped; with nothing
        // down, moves pass as hovering.
        case PointerEventType::Move:
            if (it != _down.end()) {
                it->position = event.position;
            } else if (!_down.empty() && !_multiTouch) {
                return;
            }
            break;
    }
    _lastPosition = event.position;
    _queue.push_back(event);
}

void Input::BeginFrame() {
    // Cleared first, so the swap leaves the queue empty and events pushed during the frame wait
    // for the next call.
    _frame.clear();
    std::swap(_frame, _queue);
}

bool Input::IsPointerDown(int pointerId) {
    return std::any_of(_down.begin(), _down.end(), [&](const Down& d) { return d.id == pointerId; });
}

void Input::Reset() {
    _queue.clear();
    _frame.clear();
    _down.clear();
    _multiTouch = true;
    _lastPosition = Vector2(0.f);
}

}  // namespace Engine
