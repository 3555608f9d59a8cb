/*
 * Keeps a list of suspended tasks and resumes each when its frame, time or condition has come.
 * Schedule appends a wait; Update goes through the list in order, resumes the ready waits and
 * keeps the rest. Detached coroutine frames sit in a separate static set, which Reset empties by
 * destroying them.
 */
#include "tasks/TaskScheduler.h"

#include <fmt/format.h>

#include <unordered_set>
#include <utility>

#include "core/Log.h"
#include "tasks/Task.h"

namespace Engine {
namespace {

std::unordered_set<void*>& Detached() {
    static std::unordered_set<void*> detached;
    return detached;
}

}  // namespace

namespace TaskDetail {

// Rethrowing is how the stored error's type and text are recovered, as an exception_ptr cannot be
// inspected directly. The pointer must not be null.
void ReportUnhandled(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Unhandled error in a task: {}", e.what()));
    } catch (...) {
        Log::Error("Unhandled error in a task: unknown error");
    }
}

void RegisterDetached(std::coroutine_handle<> handle) {
    Detached().insert(handle.address());
}

void UnregisterDetached(std::coroutine_handle<> handle) noexcept {
    Detached().erase(handle.address());
}

}  // namespace TaskDetail

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler scheduler;
    return scheduler;
}

void TaskScheduler::Schedule(std::shared_ptr<Wait> wait) {
    _waits.push_back(std::move(wait));
}

void TaskScheduler::Update(float deltaTime, float unscaledDeltaTime) {
    // Waits begun while this runs land in _waits and are first looked at next frame.
    auto current = std::exchange(_waits, {});
    std::vector<std::shared_ptr<Wait>> kept;
    kept.reserve(current.size());
    for (auto& wait : current) {
        // A task resumed earlier in this pass may have destroyed this one, so its handle must not
        // be touched.
        if (wait->finished) continue;
        bool ready = false;
        switch (wait->kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Delay:
                wait->remaining -= wait->ignoreTimeScale ? unscaledDeltaTime : deltaTime;
                // The tolerance absorbs float rounding: Delay(0.3f) after three steps of 0.1f
                // still has about 7e-9 left, and without it would take a fourth update.
                ready = wait->remaining <= 1e-6;
                break;
            case WaitKind::Until:
                try {
                    ready = wait->condition();
                } catch (...) {
                    // Stored rather than thrown from Update, so await_resume raises it inside the
                    // waiting task and the other waits still get their turn.
                    wait->error = std::current_exception();
                    ready = true;
                }
                break;
        }
        if (!ready) {
            kept.push_back(std::move(wait));
            continue;
        }
        wait->finished = true;
        wait->handle.resume();
    }
    // New waits go behind the older ones, which keeps resumption in scheduling order.
    kept.insert(kept.end(), std::make_move_iterator(_waits.begin()), std::make_move_iterator(_waits.end()));
    _waits = std::move(kept);
}

void TaskScheduler::Reset() {
    // Destroying a forgotten task's frame destroys what it awaits; their waits mark themselves done.
    auto detached = std::exchange(Detached(), {});
    // The set was swapped out first, so an UnregisterDetached call during destruction cannot
    // invalidate this loop.
    for (void* address : detached) std::coroutine_handle<>::from_address(address).destroy();
    _waits.clear();
}

// Cancelled waits stay in the list until the next Update, so they are skipped here.
std::size_t TaskScheduler::PendingWaits() const {
    std::size_t n = 0;
    for (auto& w : _waits)
        if (!w->finished) ++n;
    return n;
}

std::size_t TaskScheduler::DetachedTasks() const {
    return Detached().size();
}

}  // namespace Engine
