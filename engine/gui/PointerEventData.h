#pragma once

#include "core/Handle.h"
#include "core/Math.h"

namespace Engine {

class GameObject;

// What a pointer handler learns about one pointer (a finger or the mouse). Positions are screen
// pixels from the bottom-left corner, y up, like the canvas.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.f};
    Vector2 pressPosition{0.f};
    Vector2 delta{0.f};
    // The object under the pointer when the event was raised (the graphic that was hit).
    Handle<GameObject> pointerCurrentRaycast;
    // The object that took the pointer down (it gets the up), and the one that would take a click.
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerClick;
    bool eligibleForClick = false;
    double clickTime = 0.0;  // real time of the down
};

}  // namespace Engine
