#pragma once

#include "gui/PointerEventData.h"

namespace Engine {

// Components implement these to take pointer events from the EventSystem. A pointer down goes to the
// nearest object, from the hit graphic up through its parents, that has an active and enabled
// component implementing the handler; every such component of that object receives it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Sent to the object that took the down, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Sent when the pointer is released over the same click handler it went down on.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// The EventSystem's selection entered or left this object.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const PointerEventData& eventData) = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
