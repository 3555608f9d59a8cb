/*
 * Turns typed binding statements into type-erased Provider records and fills constructor and
 * Construct parameters from them. A Bind call makes a provider and lists it under its contract
 * types; the returned builder edits that same provider, so scope, arguments and consumers belong
 * before the first resolve. Building runs through ConstructWith, ResolveArgument and ResolveRaw,
 * with a ResolveContext carrying the consumer and its extra arguments. Factories, pools and lazies
 * keep the container's address and call back into it, so it has to outlive their use.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "core/Prefab.h"
#include "core/Scene.h"
#include "di/Factory.h"
#include "di/Interfaces.h"
#include "di/Lazy.h"
#include "di/MemoryPool.h"
#include "di/SignalBus.h"
#include "di/TypeName.h"
#include "rx/Disposable.h"

namespace Engine {

class Container;

namespace DiDetail {

// A value handed to a binding (WithArguments) or to a factory's Create, matched to a parameter
// by the type of the object it gives.
struct Argument {
    std::type_index type = typeid(void);  // of the object; for pointers and shared pointers the pointee's
    std::type_index tag = typeid(void);   // void: untagged
    // The type as it was passed, such as a pointer type; used for the error text, not for
    // matching.
    const std::type_info* given = &typeid(void);
    // Points at an object of exactly `type`, because ResolveArgument casts it straight back. An
    // argument given as Derived* therefore does not match a Base parameter.
    void* object = nullptr;
    std::shared_ptr<void> holder;  // values are copied in; shared pointers are kept
};

// These traits steer the if constexpr chains of ArgumentObject, MakeArgument and ResolveArgument.
// They match the bare template only, so callers strip references and const first. The nested Type
// keeps the const of the wrapped type, which each user removes where needed.
template <class T>
struct IsLazy : std::false_type {};
template <class T>
struct IsLazy<Lazy<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Type = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Type = T;
};
template <class T>
struct IsRefWrapper : std::false_type {};
template <class T>
struct IsRefWrapper<std::reference_wrapper<T>> : std::true_type {
    using Type = T;
};

template <class T>
struct IsTagged : std::false_type {};
template <class Tag, class A>
struct IsTagged<TaggedArgument<Tag, A>> : std::true_type {};
template <class T>
struct IsNamed : std::false_type {};
template <class Tag, class T>
struct IsNamed<Named<Tag, T>> : std::true_type {};

// The type of the object an argument gives (the pointee for pointers and their kin); void when tagged.
template <class A>
struct ArgumentObject {
    using D = std::decay_t<A>;
    // Used only inside decltype for its return type, so it has no work to do at run time. An int,
    // an int*, a shared_ptr<const int> and a reference_wrapper<int> all give int; a tagged
    // argument gives void.
    static auto Pick() {
        if constexpr (IsTagged<D>::value)
            return std::type_identity<void>{};
        else if constexpr (std::is_pointer_v<D>)
            return std::type_identity<std::remove_cv_t<std::remove_pointer_t<D>>>{};
        else if constexpr (IsShared<D>::value)
            return std::type_identity<std::remove_cv_t<typename IsShared<D>::Type>>{};
        else if constexpr (IsHandle<D>::value)
            return std::type_identity<std::remove_cv_t<typename IsHandle<D>::Type>>{};
        else if constexpr (IsRefWrapper<D>::value)
            return std::type_identity<std::remove_cv_t<typename IsRefWrapper<D>::Type>>{};
        else
            return std::type_identity<D>{};
    }
    using Type = typename decltype(Pick())::type;
};

// True when no two untagged arguments give an object of the same type.
template <class... A>
struct UntaggedDistinct : std::true_type {};
// Compares the first argument with each later one, then recurses on the rest. (int, int*) fails
// because both give an int; an int beside a tagged int passes, as the tagged one counts as void.
template <class A0, class... Rest>
struct UntaggedDistinct<A0, Rest...>
    : std::bool_constant<
          (std::is_void_v<typename ArgumentObject<A0>::Type> ||
           (!std::is_same_v<typename ArgumentObject<A0>::Type, typename ArgumentObject<Rest>::Type> &&
            ...)) &&
          UntaggedDistinct<Rest...>::value> {};

// Reduces whatever was passed to an object address, the object's type and, where there is
// something to own, a holder. The branches follow the same order as ArgumentObject, so the
// compile-time check and the run-time matching agree on the type.
template <class A>
Argument MakeArgument(A&& value) {
    using D = std::decay_t<A>;
    Argument a;
    a.given = &typeid(D);
    if constexpr (IsTagged<D>::value) {
        // The inner call fills every field, `given` included, so the tag has to be set after this
        // assignment.
        a = MakeArgument(std::forward<A>(value).value);
        a.tag = typeid(typename D::TagType);
    } else if constexpr (std::is_pointer_v<D>) {
        using X = std::remove_cv_t<std::remove_pointer_t<D>>;
        a.type = typeid(X);
        // const is dropped to fit the void pointer. Nothing is owned here: the caller keeps the
        // object alive for as long as the argument may be used.
        a.object = const_cast<X*>(value);
    } else if constexpr (IsShared<D>::value) {
        using X = std::remove_cv_t<typename IsShared<D>::Type>;
        a.type = typeid(X);
        a.object = const_cast<X*>(value.get());
        // Shares ownership, so the object lives at least as long as the argument, and a shared_ptr
        // parameter can be given a real owner later.
        a.holder = std::shared_ptr<void>(std::const_pointer_cast<X>(value));
    } else if constexpr (IsHandle<D>::value) {
        using X = std::remove_cv_t<typename IsHandle<D>::Type>;
        a.type = typeid(X);
        // The handle is read once, now; the parameter later receives this pointer, not the handle.
        a.object = const_cast<X*>(value.Get());
    } else if constexpr (IsRefWrapper<D>::value) {
        using X = std::remove_cv_t<typename IsRefWrapper<D>::Type>;
        a.type = typeid(X);
        // std::ref passes the object itself without a copy, which suits something large or
        // something the receiver must see change.
        a.object = const_cast<X*>(&value.get());
    } else {
        // Any other value moves or copies into a heap object owned by the holder. A transient
        // binding built three times draws on this same stored value each time.
        auto copy = std::make_shared<D>(std::forward<A>(value));
        a.type = typeid(D);
        a.object = copy.get();
        a.holder = std::move(copy);
    }
    return a;
}

// Who is being built, and the arguments it may take.
class ResolveContext {
public:
    ResolveContext(std::type_index consumer, const std::vector<Argument>* arguments);
    std::type_index Consumer() const { return _consumer; }
    // The first unused argument giving an object of this type with this tag (void: untagged).
    const Argument* Take(std::type_index type, std::type_index tag = typeid(void));
    // Throws when an argument was given that no parameter took.
    void CheckAllUsed(std::string_view what) const;

private:
    std::type_index _consumer;
    // Not owned and possibly null; the vector has to outlive the context, because Take returns
    // pointers into it.
    const std::vector<Argument>* _arguments;
    std::vector<bool> _used;
};

// Instance marks an object that already exists: Get returns it without building, and AsSingle and
// AsTransient leave that scope alone.
enum class Scope { Transient, Single, Instance };

// One binding statement: how its object is made and who may receive it.
struct Provider {
    // Also the consumer name its own dependencies see, so WhenInjectedInto is compared with this
    // type.
    std::type_index concrete = typeid(void);
    const std::type_info* info = &typeid(void);
    std::size_t order = 0;
    Scope scope = Scope::Transient;
    // Empty when the type is abstract, or has neither an Inject list nor a default constructor;
    // Get then throws unless a builder supplied a way to make it.
    std::function<std::shared_ptr<void>(Container&, ResolveContext&)> construct;
    std::vector<Argument> arguments;
    std::vector<std::type_index> consumers;  // empty: anyone
    // Address of the object as its concrete type, not as an interface; each contract's cast starts
    // from it. Set at binding for an instance and at the first build for a single.
    void* single = nullptr;
    std::shared_ptr<void> holder;
    // What Get built, in order. A bound instance is not added here, so the initialise and dispose
    // passes do not call it.
    std::vector<void*> instances;
    // Index of the first instance that Initialize has not reached; disposed is the same for
    // Dispose.
    std::size_t initialized = 0;
    std::size_t disposed = 0;
    // Null unless Enrol found the interface among the type's bases. It takes the address stored in
    // instances, which is that of the concrete type.
    IInitializable* (*asInitializable)(void*) = nullptr;
    IDisposable* (*asDisposable)(void*) = nullptr;
    bool nonLazy = false;
    // True while construct runs, which is how Get notices that it came back to the same provider.
    bool resolving = false;
};

// Specialised further down, where it unpacks a factory's ParamsTuple into the parameter list of
// its Create function.
template <class Tuple>
struct ResolveTuple;

}  // namespace DiDetail

template <class T>
class BindingBuilder;
template <class TSignal>
class SignalBindingBuilder;
template <class F>
class FactoryBuilder;
template <class TPool>
class MemoryPoolBuilder;

// Method injection of scene components: the container calls the registered Construct of a
// component's own type before the component wakes.
//   Injection::Register<Finger>();                       // &Finger::Construct
//   Injection::Register<Table>(&Table::Construct);
class Injection {
public:
    using Injector = std::function<void(Container&, void* object, DiDetail::ResolveContext&)>;

    template <class T, class C, class... Params>
    static void Register(void (C::*construct)(Params...));
    template <class T>
    static void Register() {
        // An overloaded Construct cannot be deduced from its name alone; pass a typed member
        // pointer to the other Register in that case.
        Register<T>(&T::Construct);
    }
    static bool IsRegistered(std::type_index type) { return Find(type) != nullptr; }
    static const Injector* Find(std::type_index type);

private:
    static void Put(std::type_index type, Injector injector);
};

// The dependency-injection container. Bindings are explicit and typed:
//   container.Bind<SignalBus>().AsSingle();
//   container.BindInterfacesAndSelfTo<SkinUnlocker>().AsSingle().WithArguments(_skinsSequence);
//   container.BindInterfacesTo<AudioReactor>().AsSingle().WithArguments(_audioSettings);
//   container.BindInstance(_skinsSequence).WhenInjectedInto<ShopMenu>();
//   container.BindSignal<Commands::Settings>().ToMethod<SettingsPopup>(&SettingsPopup::Show).FromResolve();
//   container.BindFactory<ShopSkinCell::Factory>().FromComponentInNewPrefab(_shopSkinCellPrefab);
// Constructors declare what they take (Deps<...> as a member `Inject`, or FromConstructor<...>()).
// Errors in the wiring (nothing bound, ambiguous, circular, an argument no one takes) throw
// std::logic_error naming the types.
class Container {
public:
    Container();
    ~Container();
    // Subscriptions, lazies and factory functions hold this object's address, so it can be neither
    // copied nor, as a consequence, moved.
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // T received as itself.
    template <class T>
    BindingBuilder<T> Bind();
    // T received as I (I may be T).
    template <class I, class T>
    BindingBuilder<T> Bind();
    // Received by its own type and by its interfaces (the extra types listed, and those in the
    // class's `Interfaces` list); initialisable and disposable ones join the passes.
    template <class T, class... Is>
    BindingBuilder<T> BindInterfacesAndSelfTo();
    // The same, but not received by its own type.
    template <class T, class... Is>
    BindingBuilder<T> BindInterfacesTo();
    // An object made elsewhere (a designers' asset, a scene component); the container does not own it.
    template <class T>
    BindingBuilder<std::remove_cv_t<T>> BindInstance(T& instance);
    template <class T>
    BindingBuilder<std::remove_cv_t<T>> BindInstance(std::shared_ptr<T> instance);
    // A scene component received by its own (most derived) type.
    void BindComponentByType(Component& component);

    template <class T>
    void DeclareSignal() {
        // Builds the bus at once if need be, so SignalBus must be bound before the first
        // DeclareSignal.
        Resolve<SignalBus>().DeclareSignal<T>();
    }
    template <class TSignal>
    SignalBindingBuilder<TSignal> BindSignal();
    template <class F>
    FactoryBuilder<F> BindFactory();
    template <class TPool>
    MemoryPoolBuilder<TPool> BindMemoryPool();

    // The reference stays owned by the container or the binding, not by the caller. For a
    // transient binding each call makes another object, and the container keeps it in _owned.
    // Bindings limited by WhenInjectedInto are not considered, since there is no consumer.
    template <class T>
    T& Resolve() {
        return *static_cast<T*>(ResolveRaw(typeid(T), typeid(void), true, typeid(T)));
    }
    // Null means that nothing open is bound; an ambiguous or failing binding still throws.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(ResolveRaw(typeid(T), typeid(void), false, typeid(T)));
    }
    // Looks up on behalf of a consumer, so conditional bindings apply; Lazy uses it to get what
    // its owner would have been given.
    template <class T>
    T& ResolveFor(std::type_index consumer) {
        return *static_cast<T*>(ResolveRaw(typeid(T), consumer, true, typeid(T)));
    }
    // An object built with the container's injection but not bound (the caller owns it).
    template <class T, class... A>
    std::unique_ptr<T> Instantiate(A&&... arguments);

    // Method injection of one component, of every component under an object.
    void Inject(Component& component);
    // A copy of a template whose component T (the root's first, depth first) receives `arguments`
    // in its Construct; the other components are injected as usual, all before they wake.
    template <class T>
    T* InstantiatePrefabForComponent(const Prefab& prefab, Transform* parent,
                                     std::vector<DiDetail::Argument> arguments);

    // Injects whatever a load or an instantiation creates in this scene (SceneContext does it).
    void AttachTo(Scene& scene);
    void Detach();
    Scene& GetScene() const;

    // Builds every initialisable, disposable and non-lazy single in binding order, then runs
    // Initialize on them in binding order. Once.
    void Initialize();
    // Dispose on every disposable made, in binding order; ends method bindings. Once.
    void Dispose();
    bool IsInitialized() const { return _initialized; }
    bool IsDisposed() const { return _disposed; }

    // Behind the builders and the injection.
    template <class P>
    P ResolveArgument(DiDetail::ResolveContext& context, std::type_index tag = typeid(void));
    DiDetail::Provider& NewProvider(std::type_index concrete, const std::type_info& info);
    void AddContract(std::type_index type, DiDetail::Provider& provider, void* (*cast)(void*));
    void* Get(DiDetail::Provider& provider);
    void Own(Rx::Disposable subscription) { _subscriptions.push_back(std::move(subscription)); }
    Transform& GroupObject(const std::string& name);

private:
    // One way to reach a provider. Several contracts may share a provider, which is how a single
    // bound to two interfaces stays one object; each contract has its own cast because the
    // interfaces can sit at different addresses inside it.
    struct Contract {
        DiDetail::Provider* provider;
        void* (*cast)(void*);
    };
    // One running InstantiatePrefabForComponent. find locates the component that receives the
    // factory's arguments; consumed is true while nested creations must not be taken for the
    // factory's own copy.
    struct FactoryScope {
        std::function<Component*(GameObject&)> find;
        bool consumed = false;
    };

    void* ResolveRaw(std::type_index type, std::type_index consumer, bool required,
                     const std::type_info& info);
    void InjectComponent(Component& component, const std::vector<DiDetail::Argument>* arguments);
    bool IsInjected(const Component& component) const;
    void MarkInjected(const Component& component);
    void OnObjectsCreated(const CreatedObjects& created);
    void BeginFactoryInstantiation(std::function<Component*(GameObject&)> find);
    template <class T, class... Is>
    void AddInterfaces(DiDetail::Provider& provider);
    template <class T>
    static void Enrol(DiDetail::Provider& provider);
    template <class T>
    DiDetail::Provider& ProviderFor();

    std::vector<std::unique_ptr<DiDetail::Provider>> _providers;
    std::unordered_map<std::type_index, std::vector<Contract>> _contracts;
    std::vector<std::shared_ptr<void>> _owned;  // in the order made; released in reverse
    std::vector<Rx::Disposable> _subscriptions;
    // Keyed by address, with a token that tells whether the component at that address is still the
    // one that was injected.
    std::unordered_map<const Component*, std::weak_ptr<const void>> _injected;
    std::size_t _injectedPruneAt = 256;
    // A stack, as a Construct run by one factory may call another; the last entry belongs to the
    // innermost.
    std::vector<FactoryScope> _factoryScopes;
    Scene* _scene = nullptr;
    Connection _created;
    bool _initialized = false;
    bool _disposed = false;
};

namespace DiDetail {

// The name is looked up in base classes too, so a derived type without its own Inject uses the
// inherited list and needs a constructor that accepts it. HasInterfaces works the same way.
template <class T, class = void>
struct HasInject : std::false_type {};
template <class T>
struct HasInject<T, std::void_t<typename T::Inject>> : std::true_type {};
template <class T, class = void>
struct HasInterfaces : std::false_type {};
template <class T>
struct HasInterfaces<T, std::void_t<typename T::Interfaces>> : std::true_type {};

// The Deps pointer is null and only carries Params for deduction. For Deps<Board&, int>, an
// argument of the matching type is tried first for each parameter, then the bindings, for T as the
// consumer.
template <class T, class... Params>
std::shared_ptr<void> ConstructWith(Container& c, ResolveContext& context, Deps<Params...>*) {
    // Braced initialisation resolves the parameters left to right, so arguments match in order.
    std::tuple<Params...> values{c.ResolveArgument<Params>(context)...};
    // The tuple stores reference parameters as references and the rest as values; moving and
    // forwarding it keeps the references bound to the original objects and moves the values into
    // the constructor.
    return std::apply([](auto&&... v) { return std::make_shared<T>(std::forward<decltype(v)>(v)...); },
                      std::move(values));
}

// A null result still lets the binding compile, so that FromConstructor or FromMethod can supply
// the missing way afterwards. Without one of them the error comes from Get, at the first build.
template <class T>
std::function<std::shared_ptr<void>(Container&, ResolveContext&)> DefaultConstruct() {
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else if constexpr (HasInject<T>::value) {
        return [](Container& c, ResolveContext& context) {
            return ConstructWith<T>(c, context, static_cast<typename T::Inject*>(nullptr));
        };
    } else if constexpr (std::is_default_constructible_v<T>) {
        return [](Container&, ResolveContext&) { return std::shared_ptr<void>(std::make_shared<T>()); };
    } else {
        return nullptr;
    }
}

template <class I, class T>
void* Cast(void* object) {
    return static_cast<I*>(static_cast<T*>(object));
}

}  // namespace DiDetail

template <class T>
class BindingBuilder {
public:
    // Holds pointers only, so copies of the builder edit the same provider and the statement needs
    // no closing call.
    BindingBuilder(Container& container, DiDetail::Provider& provider)
        : _container(&container), _provider(&provider) {}

    // One instance for everyone who receives it.
    BindingBuilder& AsSingle() {
        // The guard keeps a bound instance from being turned into something Get would try to
        // build.
        if (_provider->scope != DiDetail::Scope::Instance) _provider->scope = DiDetail::Scope::Single;
        return *this;
    }
    // A new instance for each object that receives it (the default).
    BindingBuilder& AsTransient() {
        if (_provider->scope != DiDetail::Scope::Instance) _provider->scope = DiDetail::Scope::Transient;
        return *this;
    }
    // Constructor arguments supplied here; each goes to the first parameter of its type.
    template <class... A>
    BindingBuilder& WithArguments(A&&... arguments) {
        // Covers the arguments of one call. A further WithArguments call appends, and arguments of
        // equal type are then taken in the order given.
        static_assert(
            DiDetail::UntaggedDistinct<A...>::value,
            "two arguments give an object of the same type: tell them apart with Engine::Tagged<Tag>");
        (_provider->arguments.push_back(DiDetail::MakeArgument(std::forward<A>(arguments))), ...);
        return *this;
    }
    // The constructor's parameters, for a class that declares no `Inject`.
    template <class... Params>
    BindingBuilder& FromConstructor() {
        // Replaces the construct derived from an Inject list, so it can also override the declared
        // parameters.
        _provider->construct = [](Container& c, DiDetail::ResolveContext& context) {
            return DiDetail::ConstructWith<T>(c, context, static_cast<Deps<Params...>*>(nullptr));
        };
        return *this;
    }
    BindingBuilder& FromMethod(std::function<std::shared_ptr<T>(Container&)> method) {
        // The context is ignored, so arguments from WithArguments would stay unused and make Get
        // throw; let the method capture what it needs.
        _provider->construct = [method = std::move(method)](Container& c, DiDetail::ResolveContext&) {
            return std::shared_ptr<void>(method(c));
        };
        return *this;
    }
    // Only these consumers receive it.
    template <class... Consumers>
    BindingBuilder& WhenInjectedInto() {
        (_provider->consumers.push_back(typeid(Consumers)), ...);
        // The match is on the exact type being built; a class derived from a listed consumer does
        // not count.
        return *this;
    }
    // Built in the initialise pass even if no one asked for it.
    BindingBuilder& NonLazy() {
        // Has an effect on singles only, as the initialise pass builds no transients.
        _provider->nonLazy = true;
        return *this;
    }

private:
    Container* _container;
    DiDetail::Provider* _provider;
};

template <class TSignal>
class SignalBindingBuilder {
public:
    // Nothing is subscribed until FromResolve ends the chain; BindSignal and ToMethod only carry
    // the types and the call along.
    explicit SignalBindingBuilder(Container& container) : _container(&container) {}

    template <class X>
    class MethodBinding {
    public:
        MethodBinding(Container& container, std::function<void(X&, const TSignal&)> call)
            : _container(&container), _call(std::move(call)) {}
        // At every firing X is resolved anew and the method runs, before the stream subscribers.
        void FromResolve() {
            // Copied into locals because this MethodBinding is a temporary of the binding
            // statement, while the lambda lives as long as the subscription.
            Container* container = _container;
            auto call = _call;
            // Needs the bus to be bound already. The container keeps the subscription until
            // Dispose. X may be bound later, as it is looked up at the firing; a transient X gives
            // a new object each time.
            container->Own(container->Resolve<SignalBus>().Subscribe<TSignal>(
                [container, call](const TSignal& record) { call(container->Resolve<X>(), record); }));
        }

    private:
        Container* _container;
        std::function<void(X&, const TSignal&)> _call;
    };

    template <class X>
    MethodBinding<X> ToMethod(void (X::*method)()) {
        // The overloads adapt three method shapes to one signature; this one drops the record, for
        // methods that only need to know that the signal fired.
        return MethodBinding<X>(*_container, [method](X& x, const TSignal&) { (x.*method)(); });
    }
    template <class X>
    MethodBinding<X> ToMethod(void (X::*method)(const TSignal&)) {
        return MethodBinding<X>(*_container, [method](X& x, const TSignal& r) { (x.*method)(r); });
    }
    template <class X>
    MethodBinding<X> ToMethod(void (X::*method)(TSignal)) {
        return MethodBinding<X>(*_container, [method](X& x, const TSignal& r) { (x.*method)(r); });
    }

private:
    Container* _container;
};

template <class TPool>
class MemoryPoolBuilder {
public:
    // Shared between the builder and the provider's construct function. What the builder sets
    // after BindMemoryPool returned is therefore seen when the pool is built, and changes after
    // that have no effect on it.
    struct Settings {
        int initialSize = 0;
        std::shared_ptr<const Prefab> prefab;
        std::string group;
    };
    explicit MemoryPoolBuilder(std::shared_ptr<Settings> settings) : _settings(std::move(settings)) {}

    MemoryPoolBuilder& WithInitialSize(int size) {
        // A negative size becomes 0, so -3 means no initial items.
        _settings->initialSize = size < 0 ? 0 : size;
        return *this;
    }
    MemoryPoolBuilder& FromComponentInNewPrefab(std::shared_ptr<const Prefab> prefab) {
        _settings->prefab = std::move(prefab);
        return *this;
    }
    // Idle items wait under a scene object of this name (made when the pool is).
    MemoryPoolBuilder& UnderTransformGroup(std::string name) {
        _settings->group = std::move(name);
        return *this;
    }

private:
    std::shared_ptr<Settings> _settings;
};

template <class F>
class FactoryBuilder {
public:
    using Value = typename F::ValueType;
    using Create = typename F::CreateFunction;
    using Maker = std::function<Create(Container&)>;

    // The maker is shared with the provider made in BindFactory, which reads it when the factory
    // is built. Each From method overwrites it, so the last one called decides.
    FactoryBuilder(Container& container, std::shared_ptr<Maker> maker)
        : _container(&container), _maker(std::move(maker)) {}

    // Create copies the template; the copy's Value component receives Create's parameters.
    FactoryBuilder& FromComponentInNewPrefab(std::shared_ptr<const Prefab> prefab) {
        // Tested while binding, so a missing template fails during the wiring and not at the first
        // Create.
        if (!prefab)
            throw std::logic_error("Factory of '" + TypeName<Value>() +
                                   "' is bound to a template that is missing");
        *_maker = [prefab](Container& c) {
            return DiDetail::ResolveTuple<typename F::ParamsTuple>::template FromPrefab<Value>(c, prefab);
        };
        return *this;
    }
    // The function becomes the factory's Create as it is; the objects it returns get no injection
    // from the factory.
    FactoryBuilder& FromMethod(Create create) {
        *_maker = [create = std::move(create)](Container&) { return create; };
        return *this;
    }
    // Create takes from a pool bound here (its settings given to `configure`).
    template <class TPool>
    FactoryBuilder& FromPoolableMemoryPool(const std::function<void(MemoryPoolBuilder<TPool>&)>& configure) {
        // Adds the pool's own binding to the container, so do not bind the same pool type
        // elsewhere: a second open binding makes its lookup ambiguous.
        auto builder = _container->BindMemoryPool<TPool>();
        // Runs at once, during the binding; an empty function leaves the default settings, which
        // have no template.
        if (configure) configure(builder);
        *_maker = [](Container& c) {
            return DiDetail::ResolveTuple<typename F::ParamsTuple>::template FromPool<TPool>(c);
        };
        return *this;
    }

private:
    Container* _container;
    std::shared_ptr<Maker> _maker;
};

namespace DiDetail {

template <class... Ps>
struct ResolveTuple<std::tuple<Ps...>> {
    // The returned function holds the container by reference and shares ownership of the template,
    // so the template lives as long as the factory's Create function.
    template <class Value>
    static std::function<Value*(Ps...)> FromPrefab(Container& c, std::shared_ptr<const Prefab> prefab) {
        return [&c, prefab](Ps... ps) -> Value* {
            // A fresh list for each Create. For Create(3, 7) the first int parameter of Construct
            // receives 3 and the second 7, as equal types are matched in order.
            std::vector<Argument> arguments;
            (arguments.push_back(MakeArgument(std::forward<Ps>(ps))), ...);
            return c.InstantiatePrefabForComponent<Value>(*prefab, nullptr, std::move(arguments));
        };
    }
    template <class TPool>
    static std::function<typename TPool::ValueType*(Ps...)> FromPool(Container& c) {
        TPool& pool = c.Resolve<TPool>();  // made now, with its initial items
        // Keeps a plain reference to the pool, which holds good because pools are bound as singles
        // that the container owns.
        return [&pool](Ps... ps) { return pool.Spawn(std::forward<Ps>(ps)...); };
    }
};

}  // namespace DiDetail

// Definitions.

template <class T, class C, class... Params>
void Injection::Register(void (C::*construct)(Params...)) {
    // T may inherit Construct from C. The injector is still filed under T, the type
    // InjectComponent looks up.
    static_assert(std::is_base_of_v<C, T>, "Construct must belong to the type or one of its bases");
    Put(typeid(T), [construct](Container& c, void* object, DiDetail::ResolveContext& context) {
        // InjectComponent passes the address of the complete object and found this injector by its
        // dynamic type, so casting back to T is exact.
        T& target = *static_cast<T*>(object);
        // The braces fix the order from left to right, which decides which of several equal-typed
        // arguments goes where.
        std::tuple<Params...> values{c.ResolveArgument<Params>(context)...};
        std::apply([&](auto&&... v) { (target.*construct)(std::forward<decltype(v)>(v)...); },
                   std::move(values));
    });
}

template <class T>
T& Lazy<T>::Value() const {
    // The lookup waits for the first use and its result is kept. That breaks a cycle: by then the
    // owner is built and its resolving flag is clear. Calling Value inside the owner's constructor
    // would still run into the cycle.
    if (!_value) {
        if (!_container) throw std::logic_error("Lazy<" + TypeName<T>() + "> used without a container");
        _value = &_container->template ResolveFor<T>(_consumer);
    }
    return *_value;
}

template <class T>
DiDetail::Provider& Container::ProviderFor() {
    // The scope stays Transient until a builder changes it, and no contract exists yet; each Bind
    // variant adds its own.
    auto& p = NewProvider(typeid(T), typeid(T));
    p.construct = DiDetail::DefaultConstruct<T>();
    return p;
}

template <class T>
void Container::Enrol(DiDetail::Provider& p) {
    // Without this step the passes ignore the type. Both interfaces are looked for, so binding a
    // type to one of them enrols it for the other as well.
    if constexpr (std::is_base_of_v<IInitializable, T>)
        p.asInitializable = [](void* o) -> IInitializable* { return static_cast<T*>(o); };
    if constexpr (std::is_base_of_v<IDisposable, T>)
        p.asDisposable = [](void* o) -> IDisposable* { return static_cast<T*>(o); };
}

template <class T, class... Is>
void Container::AddInterfaces(DiDetail::Provider& p) {
    (
        [&] {
            static_assert(std::is_base_of_v<Is, T>, "a type can only be bound to interfaces it implements");
            AddContract(typeid(Is), p, &DiDetail::Cast<Is, T>);
        }(),
        ...);
    // Name an interface either in Is or in the class's Interfaces, not in both: two contracts for
    // one type count as two bindings, and looking it up throws.
    if constexpr (DiDetail::HasInterfaces<T>::value) {
        // A null InterfaceList pointer lets the lambda deduce the listed types; it is never
        // dereferenced.
        [&]<class... Listed>(InterfaceList<Listed...>*) {
            (
                [&] {
                    static_assert(std::is_base_of_v<Listed, T>,
                                  "a listed interface must be a base of the type");
                    AddContract(typeid(Listed), p, &DiDetail::Cast<Listed, T>);
                }(),
                ...);
        }(static_cast<typename T::Interfaces*>(nullptr));
    }
    Enrol<T>(p);
}

template <class T>
BindingBuilder<T> Container::Bind() {
    auto& p = ProviderFor<T>();
    // Plain Bind does not call Enrol, so the type's Initialize and Dispose are not run by the
    // passes; use one of the BindInterfaces forms for that.
    AddContract(typeid(T), p, &DiDetail::Cast<T, T>);
    return BindingBuilder<T>(*this, p);
}

template <class I, class T>
BindingBuilder<T> Container::Bind() {
    static_assert(std::is_base_of_v<I, T>, "Bind<I, T> needs T derived from I");
    auto& p = ProviderFor<T>();
    AddContract(typeid(I), p, &DiDetail::Cast<I, T>);
    // Binding to some other interface leaves the type out of the passes, even when it implements
    // these two.
    if constexpr (std::is_same_v<I, IInitializable> || std::is_same_v<I, IDisposable>) Enrol<T>(p);
    return BindingBuilder<T>(*this, p);
}

template <class T, class... Is>
BindingBuilder<T> Container::BindInterfacesAndSelfTo() {
    auto& p = ProviderFor<T>();
    AddContract(typeid(T), p, &DiDetail::Cast<T, T>);
    AddInterfaces<T, Is...>(p);
    return BindingBuilder<T>(*this, p);
}

template <class T, class... Is>
BindingBuilder<T> Container::BindInterfacesTo() {
    auto& p = ProviderFor<T>();
    AddInterfaces<T, Is...>(p);
    return BindingBuilder<T>(*this, p);
}

template <class T>
BindingBuilder<std::remove_cv_t<T>> Container::BindInstance(T& instance) {
    using U = std::remove_cv_t<T>;
    auto& p = NewProvider(typeid(U), typeid(U));
    p.scope = DiDetail::Scope::Instance;
    // const is removed because one untyped pointer serves all parameters. The contract uses the
    // plain type as well, so both U& and const U& find this instance.
    p.single = const_cast<U*>(&instance);
    AddContract(typeid(U), p, &DiDetail::Cast<U, U>);
    return BindingBuilder<U>(*this, p);
}

template <class T>
BindingBuilder<std::remove_cv_t<T>> Container::BindInstance(std::shared_ptr<T> instance) {
    using U = std::remove_cv_t<T>;
    // Must come before the dereference in the next step.
    if (!instance) throw std::logic_error("BindInstance of '" + TypeName<U>() + "': the instance is missing");
    BindInstance(*instance);
    // The call above has just appended its provider, so back() is that one; a binding made in
    // between would break this. The holder then keeps the object alive along with the provider.
    DiDetail::Provider& p = *_providers.back();
    p.holder = std::shared_ptr<void>(std::const_pointer_cast<U>(instance));
    return BindingBuilder<U>(*this, p);
}

template <class TSignal>
SignalBindingBuilder<TSignal> Container::BindSignal() {
    return SignalBindingBuilder<TSignal>(*this);
}

template <class F>
FactoryBuilder<F> Container::BindFactory() {
    // Empty at first. The provider's lambda and the builder share it, so the rest of the binding
    // statement can still fill it after the provider exists.
    auto maker = std::make_shared<typename FactoryBuilder<F>::Maker>();
    auto& p = NewProvider(typeid(F), typeid(F));
    p.scope = DiDetail::Scope::Single;
    p.construct = [maker](Container& c, DiDetail::ResolveContext&) -> std::shared_ptr<void> {
        if (!*maker)
            throw std::logic_error("Factory '" + TypeName<F>() +
                                   "' is bound without saying how it makes its items");
        auto factory = std::make_shared<F>();
        // The maker runs once, when the single factory is built; what it returns is then called at
        // each Create.
        factory->SetCreateFunction((*maker)(c));
        return factory;
    };
    AddContract(typeid(F), p, &DiDetail::Cast<F, F>);
    return FactoryBuilder<F>(*this, std::move(maker));
}

template <class TPool>
MemoryPoolBuilder<TPool> Container::BindMemoryPool() {
    using Value = typename TPool::ValueType;
    using Settings = typename MemoryPoolBuilder<TPool>::Settings;
    auto settings = std::make_shared<Settings>();
    auto& p = NewProvider(typeid(TPool), typeid(TPool));
    p.scope = DiDetail::Scope::Single;
    p.nonLazy = true;  // its initial items exist before the game starts
    // Runs at the first resolve or in the initialise pass, after the builder had its chance to
    // fill the settings.
    p.construct = [settings](Container& c, DiDetail::ResolveContext&) -> std::shared_ptr<void> {
        if (!settings->prefab)
            throw std::logic_error("Pool '" + TypeName<TPool>() +
                                   "' is bound without a template for its items");
        auto pool = std::make_shared<TPool>();
        // Null without a group name, in which case new items are made with no parent.
        Transform* group = settings->group.empty() ? nullptr : &c.GroupObject(settings->group);
        // A separate copy, so the function given to the pool owns the template itself and does not
        // depend on the settings object.
        auto prefab = settings->prefab;
        pool->Setup(
            [&c, prefab, group] { return c.InstantiatePrefabForComponent<Value>(*prefab, group, {}); }, group,
            settings->initialSize);
        return pool;
    };
    AddContract(typeid(TPool), p, &DiDetail::Cast<TPool, TPool>);
    return MemoryPoolBuilder<TPool>(std::move(settings));
}

template <class T, class... A>
std::unique_ptr<T> Container::Instantiate(A&&... arguments) {
    // These live only until the function returns. A class that keeps a reference to an argument
    // passed by value would outlast it; pass such an object with std::ref or as a pointer to
    // something that stays.
    std::vector<DiDetail::Argument> args;
    (args.push_back(DiDetail::MakeArgument(std::forward<A>(arguments))), ...);
    DiDetail::ResolveContext context(typeid(T), &args);
    std::unique_ptr<T> made;
    if constexpr (DiDetail::HasInject<T>::value) {
        [&]<class... Params>(Deps<Params...>*) {
            std::tuple<Params...> values{ResolveArgument<Params>(context)...};
            made =
                std::apply([](auto&&... v) { return std::make_unique<T>(std::forward<decltype(v)>(v)...); },
                           std::move(values));
        }(static_cast<typename T::Inject*>(nullptr));
    } else {
        // No Inject list means no parameters, so T must be default constructible, and any argument
        // given makes the check below throw.
        made = std::make_unique<T>();
    }
    context.CheckAllUsed(TypeName<T>());
    return made;
}

template <class P>
P Container::ResolveArgument(DiDetail::ResolveContext& context, std::type_index tag) {
    using B = std::remove_cvref_t<P>;
    // The inner call looks for an argument carrying this tag. A plain parameter of the same type
    // does not take it, which is how two ints are told apart. If no such argument exists, the
    // lookup among the bindings does not consider the tag.
    if constexpr (DiDetail::IsNamed<B>::value) {
        return B{ResolveArgument<typename B::Type>(context, typeid(typename B::TagType))};
    } else if constexpr (DiDetail::IsLazy<B>::value) {
        // Nothing is looked up yet, so a missing or ambiguous binding shows at the first Value
        // call. The consumer goes along so that conditional bindings still apply.
        return B(*this, context.Consumer());
    } else if constexpr (std::is_same_v<B, Container>) {
        // The container needs no binding when taken by reference. A Container* parameter takes the
        // pointer branch and does need one.
        return *this;
    } else if constexpr (std::is_pointer_v<B>) {
        using X = std::remove_cv_t<std::remove_pointer_t<B>>;
        // A null pointer argument is passed on as null; only the branch for values and references
        // rejects it.
        if (const auto* a = context.Take(typeid(X), tag)) return static_cast<X*>(a->object);
        return static_cast<X*>(ResolveRaw(typeid(X), context.Consumer(), true, typeid(X)));
    } else if constexpr (DiDetail::IsHandle<B>::value) {
        using X = std::remove_cv_t<typename DiDetail::IsHandle<B>::Type>;
        if (const auto* a = context.Take(typeid(X), tag)) return B(static_cast<X*>(a->object));
        return B(static_cast<X*>(ResolveRaw(typeid(X), context.Consumer(), true, typeid(X))));
    } else if constexpr (DiDetail::IsShared<B>::value) {
        using X = typename DiDetail::IsShared<B>::Type;
        using U = std::remove_cv_t<X>;
        if (const auto* a = context.Take(typeid(U), tag)) {
            if (a->holder) return std::static_pointer_cast<X>(a->holder);
            // The argument came as a plain pointer, so there is no owner to share. The aliasing
            // constructor with an empty owner gives a shared_ptr whose get() works but whose
            // use_count is 0.
            return std::shared_ptr<X>(std::shared_ptr<void>(), static_cast<X*>(a->object));
        }
        U* found = static_cast<U*>(ResolveRaw(typeid(U), context.Consumer(), true, typeid(U)));
        return std::shared_ptr<X>(std::shared_ptr<void>(), found);  // not owning: the binding keeps it
    } else {
        using X = std::remove_cv_t<B>;
        if (const auto* a = context.Take(typeid(X), tag)) {
            if (!a->object)
                throw std::logic_error("The argument for the '" + TypeName<X>() + "' parameter of '" +
                                       TypeName(context.Consumer()) + "' is missing (null)");
            // A reference parameter gets the stored object itself, a value parameter a copy of it,
            // so the argument is still intact for the next build of the same provider.
            return *static_cast<X*>(a->object);
        }
        return *static_cast<X*>(ResolveRaw(typeid(X), context.Consumer(), true, typeid(X)));
    }
}

template <class T>
T* Container::InstantiatePrefabForComponent(const Prefab& prefab, Transform* parent,
                                            std::vector<DiDetail::Argument> arguments) {
    // Announces the target before the copy exists, because OnObjectsCreated must leave that
    // component out: injected there, it would be marked as done and these arguments would be
    // dropped.
    BeginFactoryInstantiation(
        [](GameObject& root) -> Component* { return root.GetComponentInChildren<T>(true); });
    // Declared after the push and run on exceptions too, so the scopes stay balanced when a
    // Construct throws.
    struct Pop {
        Container* c;
        ~Pop() { c->_factoryScopes.pop_back(); }
    } pop{this};
    T* result = nullptr;
    GetScene().Instantiate(prefab, parent, [&](GameObject& root) {
        // From here on, objects created by the target's own Construct are ordinary ones and are
        // injected in full.
        _factoryScopes.back().consumed = true;
        // The same search as the one given to BeginFactoryInstantiation, so it finds the component
        // that was left out there. The flag true has to match in both.
        T* target = root.GetComponentInChildren<T>(true);
        if (!target)
            throw std::logic_error("Template '" + prefab.Source() + "' has no " + TypeName<T>() +
                                   " component");
        InjectComponent(*target, &arguments);
        result = target;
    });
    return result;
}

// Binds the signal bus as a single instance (the first step of a composition root).
class SignalBusInstaller {
public:
    // A single instance is essential: with the default scope each receiver would get its own bus,
    // and a signal fired on one would not reach subscribers of another.
    static void Install(Container& container) { container.Bind<SignalBus>().AsSingle(); }
};

}  // namespace Engine
