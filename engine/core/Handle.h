#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/Event.h"

namespace Engine {

// Base of everything the scene can destroy (GameObject, Component). The life token
// expires when the object is really gone, so weak handles read as none afterwards.
class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const void> LifeToken() const { return _life; }

    // Keeps a subscription for as long as this object lives.
    void Keep(Connection connection) { _connections.push_back(std::move(connection)); }

private:
    std::shared_ptr<char> _life;
    std::vector<Connection> _connections;
};

// A weak reference to a scene object or component. Safe to test, copy and compare after
// its target was destroyed: it then reads as none.
template <class T>
class Handle {
public:
    using ElementType = T;
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _ptr(target) {
        if (target) _life = static_cast<const Object*>(target)->LifeToken();
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    // Identity compares the original target, so a dead handle still equals itself.
    friend bool operator==(const Handle& a, const Handle& b) {
        return a._ptr == b._ptr && a.Get() == b.Get();
    }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace Engine
