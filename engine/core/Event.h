#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A plain multicast event. Handlers run in the order added; a handler added or
// removed while the event is being invoked takes effect from the next invocation
// (removal also stops a not-yet-called handler of the current one).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        Token token = ++_next;
        _handlers.push_back({token, std::move(handler), true});
        return token;
    }

    void Remove(Token token) {
        for (auto& h : _handlers) {
            if (h.token == token) h.alive = false;
        }
        if (_depth == 0) Compact();
    }

    void Clear() {
        for (auto& h : _handlers) h.alive = false;
        if (_depth == 0) Compact();
    }

    bool Empty() const {
        for (auto& h : _handlers)
            if (h.alive) return false;
        return true;
    }

    void Invoke(Args... args) {
        const std::size_t count = _handlers.size();
        ++_depth;
        struct Guard {
            Event* e;
            ~Guard() {
                if (--e->_depth == 0) e->Compact();
            }
        } guard{this};
        for (std::size_t i = 0; i < count; ++i) {
            if (!_handlers[i].alive) continue;
            Handler copy = _handlers[i].fn;  // the vector may grow during the call
            copy(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Handler fn;
        bool alive;
    };
    void Compact() {
        std::erase_if(_handlers, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> _handlers;
    Token _next = 0;
    int _depth = 0;
};

}  // namespace Engine
