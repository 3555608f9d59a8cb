#pragma once

#include <type_traits>
#include <utility>

namespace Engine {

// Services bound through BindInterfaces(AndSelf)To take part in the container's passes: Initialize
// in binding order after the scene's components have woken, Dispose in binding order at teardown.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The constructor parameters the container supplies, declared in the class:
//   using Inject = Engine::Deps<SignalBus&, PlayerProfile&, Lazy<GameStateMachine>>;
// Parameters are taken from the binding's arguments (the one of the parameter's type, and tag where
// the parameter is Named) or else resolved from the container. A parameter may be X&, const X&, X*, X
// (a copy), Handle<X>, std::shared_ptr<X>, Lazy<X> or Container&; an argument may be given as X
// (copied in), X*, std::shared_ptr<X>, Handle<X> or std::ref(x).
template <class... Params>
struct Deps {};

// Two arguments of one type for one binding are told apart by a tag, never by their order: the
// parameter is declared Named<Tag, X&> and the argument given as Engine::Tagged<Tag>(std::ref(x)).
// The tag is any type, usually an empty struct declared by the consumer.
template <class Tag, class T>
struct Named {
    using TagType = Tag;
    using Type = T;
    T value;
    operator T() const { return value; }  // the constructor receives the plain parameter
};

template <class Tag, class A>
struct TaggedArgument {
    using TagType = Tag;
    A value;
};
template <class Tag, class A>
TaggedArgument<Tag, std::decay_t<A>> Tagged(A&& value) {
    return {std::forward<A>(value)};
}

// The interfaces a class is received by when bound with BindInterfaces(AndSelf)To, declared in the
// class (IInitializable and IDisposable are found without it):
//   using Interfaces = Engine::InterfaceList<IState>;
template <class... Types>
struct InterfaceList {};

}  // namespace Engine
