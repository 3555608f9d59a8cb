#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T = void>
class Task;

namespace TaskDetail {

// Logs an error that no one awaited (a forgotten task, or one dropped after it failed).
void ReportUnhandled(const std::exception_ptr& error) noexcept;
// Forgotten tasks own themselves; the registry lets TaskScheduler::Reset end them.
void RegisterDetached(std::coroutine_handle<> handle);
void UnregisterDetached(std::coroutine_handle<> handle) noexcept;

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool observed = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            PromiseBase& p = self.promise();
            if (p.continuation) return p.continuation;
            if (p.detached) {
                if (p.error) ReportUnhandled(p.error);
                UnregisterDetached(self);
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace TaskDetail

// A C++20 coroutine task run on the main thread. It starts at once and runs until its first wait;
// the frame loop (TaskScheduler) resumes it. A task is awaited (co_await) or handed to Forget();
// destroying an unfinished task cancels it, with everything it awaits. An error is kept for the
// awaiter; a forgotten task's error, and one no one looked at, reach the error log as unhandled.
// As with every C++ coroutine, a lambda's captures live in the lambda object, not in the task:
// write member or free coroutines, or keep the lambda alive while its task runs.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = TaskDetail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsCompleted() const { return _handle && _handle.done(); }
    bool IsFaulted() const { return IsCompleted() && _handle.promise().error; }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !_handle.promise().error; }

    // The result of a completed task; rethrows its error.
    decltype(auto) Result() {
        if (!IsCompleted()) throw std::logic_error("Task result read before the task completed");
        auto& p = _handle.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return (*p.value);
    }

    // Lets the task run on by itself; its error, if any, is logged as unhandled.
    void Forget() && {
        if (!_handle) return;
        auto handle = std::exchange(_handle, {});
        if (handle.done()) {
            if (handle.promise().error && !handle.promise().observed)
                TaskDetail::ReportUnhandled(handle.promise().error);
            handle.destroy();
            return;
        }
        handle.promise().detached = true;
        TaskDetail::RegisterDetached(handle);
    }

    auto operator co_await() const noexcept {
        struct Awaiter {
            Handle handle;
            bool await_ready() const noexcept { return !handle || handle.done(); }
            void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
                handle.promise().continuation = awaiting;
            }
            T await_resume() const {
                if (!handle) throw std::logic_error("awaited an empty Task");
                auto& p = handle.promise();
                p.observed = true;
                if (p.error) std::rethrow_exception(p.error);
                if constexpr (!std::is_void_v<T>) return std::move(*p.value);
            }
        };
        return Awaiter{_handle};
    }

private:
    void Release() noexcept {
        if (!_handle) return;
        auto handle = std::exchange(_handle, {});
        if (handle.done() && handle.promise().error && !handle.promise().observed)
            TaskDetail::ReportUnhandled(handle.promise().error);
        handle.destroy();
    }

    Handle _handle;
};

namespace TaskDetail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace TaskDetail

}  // namespace Engine
