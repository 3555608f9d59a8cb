#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(std::uint64_t token) = 0;
};
}  // namespace Detail

// One handler added to an Event. Scoped: the handler is removed when the connection is
// disconnected, moved over or destroyed. The event may die first: the connection then only
// forgets it, so neither the subscriber nor the event's owner has to outlive the other.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::EventCoreBase> core, std::uint64_t token)
        : _core(std::move(core)), _token(token) {}
    Connection(Connection&& other) noexcept : _core(std::move(other._core)), _token(other._token) {
        other._token = 0;
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _core = std::move(other._core);
            _token = other._token;
            other._token = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto core = _core.lock()) core->Remove(_token);
        _core.reset();
        _token = 0;
    }
    bool Connected() const { return _token != 0 && !_core.expired(); }

private:
    std::weak_ptr<Detail::EventCoreBase> _core;
    std::uint64_t _token = 0;
};

// A plain multicast event. Handlers run in the order added; a handler added or removed while
// the event is being invoked takes effect from the next invocation (removal also stops a
// not-yet-called handler of the current one). A handler may destroy the event's owner.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Add(Handler handler) {
        const std::uint64_t token = ++_core->next;
        _core->handlers.push_back({token, std::move(handler), true});
        return Connection(std::weak_ptr<Detail::EventCoreBase>(_core), token);
    }

    void Clear() {
        for (auto& h : _core->handlers) h.alive = false;
        if (_core->depth == 0) _core->Compact();
    }

    bool Empty() const {
        for (auto& h : _core->handlers)
            if (h.alive) return false;
        return true;
    }

    void Invoke(Args... args) {
        // Held for the call: a handler may destroy this event.
        const std::shared_ptr<Core> core = _core;
        const std::size_t count = core->handlers.size();
        ++core->depth;
        struct Guard {
            Core& c;
            ~Guard() {
                if (--c.depth == 0) c.Compact();
            }
        } guard{*core};
        for (std::size_t i = 0; i < count; ++i) {
            if (!core->handlers[i].alive) continue;
            Handler copy = core->handlers[i].fn;  // the vector may grow during the call
            copy(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t token;
        Handler fn;
        bool alive;
    };
    struct Core final : Detail::EventCoreBase {
        std::vector<Entry> handlers;
        std::uint64_t next = 0;
        int depth = 0;
        void Remove(std::uint64_t token) override {
            for (auto& h : handlers)
                if (h.token == token) h.alive = false;
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return !e.alive; });
        }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace Engine
