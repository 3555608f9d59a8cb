#pragma once

#include <typeindex>

namespace Engine {

class Container;

// A reference the container resolves at its first use: the states reach the state machine this
// way, because the machine takes the states in its constructor.
template <class T>
class Lazy {
public:
    Lazy() = default;
    Lazy(Container& container, std::type_index consumer) : _container(&container), _consumer(consumer) {}

    T& Value() const;
    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }
    bool IsResolved() const { return _value != nullptr; }

private:
    Container* _container = nullptr;
    std::type_index _consumer = typeid(void);
    mutable T* _value = nullptr;
};

}  // namespace Engine
