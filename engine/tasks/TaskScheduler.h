#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Resumes tasks that wait on the frame: delays, conditions and the next frame. The frame loop
// calls Update once per frame in its update phase; headless tests call it directly.
// A wait that begins during an update is first looked at in the next one.
class TaskScheduler {
public:
    enum class WaitKind { NextFrame, Delay, Until };

    struct Wait {
        WaitKind kind = WaitKind::NextFrame;
        std::coroutine_handle<> handle;
        double remaining = 0.0;
        bool ignoreTimeScale = false;
        std::function<bool()> condition;
        std::exception_ptr error;  // a condition that threw; rethrown in the waiting task
        bool finished = false;     // resumed, or its task is gone
    };

    static TaskScheduler& Instance();

    // deltaTime is scaled game time, unscaledDeltaTime real time (seconds).
    void Update(float deltaTime, float unscaledDeltaTime);

    // Ends every forgotten task and drops every pending wait (teardown, and between tests).
    void Reset();

    std::size_t PendingWaits() const;
    std::size_t DetachedTasks() const;

    void Schedule(std::shared_ptr<Wait> wait);

private:
    std::vector<std::shared_ptr<Wait>> _waits;
};

}  // namespace Engine
