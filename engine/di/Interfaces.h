#pragma once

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
// Parameters are taken, in order, from the binding's arguments (the first unused one of the
// parameter's type) or else resolved from the container. A parameter may be X&, const X&, X*, X
// (a copy), Handle<X>, std::shared_ptr<X>, Lazy<X> or Container&; an argument may be given as X
// (copied in), X*, std::shared_ptr<X>, Handle<X> or std::ref(x).
template <class... Params>
struct Deps {};

// The interfaces a class is received by when bound with BindInterfaces(AndSelf)To, declared in the
// class (IInitializable and IDisposable are found without it):
//   using Interfaces = Engine::InterfaceList<IState>;
template <class... Types>
struct InterfaceList {};

}  // namespace Engine
