#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "tasks/Task.h"
#include "tasks/TaskScheduler.h"

// Awaitables of the frame loop, for use inside Task coroutines:
//   co_await Tasks::Delay(2.f);                        // 2 s of scaled game time
//   co_await Tasks::Delay(1.f, true);                  // 1 s of real time
//   co_await Tasks::WaitUntil([&] { return ready; });  // checked once per frame, update phase
//   co_await Tasks::NextFrame();
namespace Engine::Tasks {

namespace Detail {

class WaitAwaiter {
public:
    explicit WaitAwaiter(std::shared_ptr<TaskScheduler::Wait> wait) : _wait(std::move(wait)) {}
    WaitAwaiter(WaitAwaiter&& other) noexcept = default;
    WaitAwaiter(const WaitAwaiter&) = delete;
    ~WaitAwaiter() {
        if (_wait) _wait->finished = true;  // a cancelled task must not be resumed
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        _wait->handle = handle;
        TaskScheduler::Instance().Schedule(_wait);
    }
    void await_resume() const {
        if (_wait->error) std::rethrow_exception(_wait->error);
    }

private:
    std::shared_ptr<TaskScheduler::Wait> _wait;
};

}  // namespace Detail

// Resumes once `seconds` of game time (scaled by Time's time scale, or real time when
// ignoreTimeScale) have passed, counted from the next frame update.
inline Detail::WaitAwaiter Delay(float seconds, bool ignoreTimeScale = false) {
    auto wait = std::make_shared<TaskScheduler::Wait>();
    wait->kind = TaskScheduler::WaitKind::Delay;
    wait->remaining = seconds;
    wait->ignoreTimeScale = ignoreTimeScale;
    return Detail::WaitAwaiter(std::move(wait));
}

// Resumes in the first update phase in which `condition` holds; it is evaluated once per frame.
// An error thrown by the condition is raised in the waiting task.
inline Detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    auto wait = std::make_shared<TaskScheduler::Wait>();
    wait->kind = TaskScheduler::WaitKind::Until;
    wait->condition = std::move(condition);
    return Detail::WaitAwaiter(std::move(wait));
}

inline Detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

// Resumes in the next frame update.
inline Detail::WaitAwaiter NextFrame() {
    auto wait = std::make_shared<TaskScheduler::Wait>();
    wait->kind = TaskScheduler::WaitKind::NextFrame;
    return Detail::WaitAwaiter(std::move(wait));
}

template <class T>
Task<std::decay_t<T>> FromResult(T value) {
    co_return std::move(value);
}

}  // namespace Engine::Tasks

namespace Engine {

// A task completed from outside, by a callback (an SDK's answer, a button press). Awaiters
// resume at once, inside TrySetResult / TrySetException.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<State>()) {}

    Task<T> GetTask() const { return Wait(_state); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (_state->done) return false;
        if constexpr (!std::is_void_v<T>) _state->value.emplace(std::forward<U>(value)...);
        _state->done = true;
        ResumeAll();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->done) return false;
        _state->error = std::move(error);
        _state->done = true;
        ResumeAll();
        return true;
    }
    bool IsCompleted() const { return _state->done; }

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        bool cancelled = false;
    };
    struct Empty {};
    struct State {
        bool done = false;
        std::exception_ptr error;
        std::conditional_t<std::is_void_v<T>, std::optional<Empty>, std::optional<T>> value;
        std::vector<std::shared_ptr<Waiter>> waiters;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        std::shared_ptr<Waiter> waiter;
        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        ~Awaiter() {
            if (waiter) waiter->cancelled = true;
        }
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) {
            waiter = std::make_shared<Waiter>();
            waiter->handle = handle;
            state->waiters.push_back(waiter);
        }
        void await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
        }
    };

    static Task<T> Wait(std::shared_ptr<State> state) {
        co_await Awaiter(state);
        if constexpr (!std::is_void_v<T>) co_return *state->value;
    }

    void ResumeAll() {
        auto waiters = std::move(_state->waiters);
        for (auto& w : waiters) {
            if (w->cancelled) continue;
            w->cancelled = true;
            w->handle.resume();
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine
