#pragma once

#include <vector>

#include "core/Math.h"

namespace Engine {

enum class PointerEventType { Down, Up, Move };

// Screen position in pixels, origin bottom left (the UI's convention).
struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    Vector2 position{0.f};
};

// Pointer input. The platform window (or a test) queues events; the loop's input phase makes the
// queued events this frame's events, which pointer routing then reads.
class Input {
public:
    static void Push(const PointerEvent& event);
    static void PushDown(int pointerId, const Vector2& position) {
        Push({PointerEventType::Down, pointerId, position});
    }
    static void PushUp(int pointerId, const Vector2& position) {
        Push({PointerEventType::Up, pointerId, position});
    }
    static void PushMove(int pointerId, const Vector2& position) {
        Push({PointerEventType::Move, pointerId, position});
    }

    // Events of the current frame, in arrival order.
    static const std::vector<PointerEvent>& Events() { return _frame; }
    static void BeginFrame();

    // With multi-touch off only one pointer is followed: while it is down, other pointers are ignored.
    static bool MultiTouchEnabled() { return _multiTouch; }
    static void SetMultiTouchEnabled(bool value) { _multiTouch = value; }

    static int PointerCount() { return int(_down.size()); }
    static bool IsPointerDown(int pointerId);

    static void Reset();

private:
    struct Down {
        int id;
        Vector2 position;
    };
    static inline std::vector<PointerEvent> _queue;
    static inline std::vector<PointerEvent> _frame;
    static inline std::vector<Down> _down;
    static inline bool _multiTouch = true;
    static inline Vector2 _lastPosition{0.f};
};

}  // namespace Engine
