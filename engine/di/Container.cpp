/*
 * Runs the type-erased half of the injection: it keeps bindings as providers, finds the one that
 * serves a consumer, builds its object on demand and injects scene components. A lookup goes from
 * ResolveRaw to Get and back through the contract's cast to the requested type. Components arrive
 * from the scene's ObjectsCreated event or from a factory, and both ways meet in InjectComponent,
 * which handles each live component once. Initialize and Dispose walk the providers in binding
 * order, each provider holding a cursor into its own instances.
 */
#include "di/Container.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Log.h"
#include "core/Scene.h"
#include "core/Transform.h"

namespace Engine {

namespace DiDetail {

ResolveContext::ResolveContext(std::type_index consumer, const std::vector<Argument>* arguments)
    : _consumer(consumer), _arguments(arguments), _used(arguments ? arguments->size() : 0, false) {}

// Each argument is handed out once. With two untagged ints, 3 and then 7, the first int parameter
// takes 3 and the second takes 7. An untagged request does not match a tagged argument, as void
// must equal void.
const Argument* ResolveContext::Take(std::type_index type, std::type_index tag) {
    if (!_arguments) return nullptr;
    for (std::size_t i = 0; i < _arguments->size(); ++i) {
        if (!_used[i] && (*_arguments)[i].type == type && (*_arguments)[i].tag == tag) {
            _used[i] = true;
            return &(*_arguments)[i];
        }
    }
    return nullptr;
}

// Runs after the parameters were resolved, so it catches a value whose type fits nothing, such as
// a float given where the parameter is a double.
void ResolveContext::CheckAllUsed(std::string_view what) const {
    for (std::size_t i = 0; i < _used.size(); ++i)
        if (!_used[i])
            throw std::logic_error(
                fmt::format("An argument of type '{}' given to '{}' matches none of its parameters",
                            TypeName(*(*_arguments)[i].given), what));
}

}  // namespace DiDetail

namespace {

// A function-local static is built at first use, so types can register from other static
// initialisers in whatever order those run.
std::unordered_map<std::type_index, Injection::Injector>& Injectors() {
    static std::unordered_map<std::type_index, Injection::Injector> injectors;
    return injectors;
}

std::string ConsumerText(std::type_index consumer) {
    // typeid(void) is the consumer that Resolve and TryResolve pass, as no object is being built
    // for them.
    return consumer == std::type_index(typeid(void)) ? std::string("a direct lookup")
                                                     : "'" + TypeName(consumer) + "'";
}

}  // namespace

void Injection::Put(std::type_index type, Injector injector) {
    Injectors()[type] = std::move(injector);
}

// The pointer stays valid when other types are registered, since unordered_map does not move its
// elements. Registering the same type again replaces the function behind it.
const Injection::Injector* Injection::Find(std::type_index type) {
    auto& all = Injectors();
    auto it = all.find(type);
    return it == all.end() ? nullptr : &it->second;
}

Container::Container() = default;

Container::~Container() {
    try {
        // An exception must not leave a destructor, so a failure here is logged and the teardown
        // goes on.
        Dispose();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Container teardown: {}", e.what()));
    }
    Detach();
    // Dependents were made after what they depend on, so they go first.
    while (!_owned.empty()) _owned.pop_back();
}

// Providers sit behind unique_ptr because contracts and builders keep their addresses while the
// vector grows. A new provider cannot be looked up until AddContract lists it under a type.
DiDetail::Provider& Container::NewProvider(std::type_index concrete, const std::type_info& info) {
    auto p = std::make_unique<DiDetail::Provider>();
    p->concrete = concrete;
    p->info = &info;
    p->order = _providers.size();
    _providers.push_back(std::move(p));
    return *_providers.back();
}

void Container::AddContract(std::type_index type, DiDetail::Provider& provider, void* (*cast)(void*)) {
    _contracts[type].push_back({&provider, cast});
}

void Container::BindComponentByType(Component& component) {
    const std::type_info& type = typeid(component);
    auto& p = NewProvider(type, type);
    p.scope = DiDetail::Scope::Instance;
    p.single = dynamic_cast<void*>(&component);  // the most derived object, what a cast to its type gives
    AddContract(type, p, [](void* o) { return o; });
}

void* Container::Get(DiDetail::Provider& p) {
    // A transient provider leaves single null and is built on every call; a single one is built on
    // the first.
    if (p.scope == DiDetail::Scope::Instance || (p.scope == DiDetail::Scope::Single && p.single))
        return p.single;
    const std::string name = TypeName(*p.info);
    // If A needs B and B needs A, Get(A) calls Get(B), which calls Get(A) again; the flag turns
    // that endless recursion into an error.
    if (p.resolving)
        throw std::logic_error("Circular dependency: building '" + name + "' needs '" + name +
                               "' itself; take it as Lazy<> on one side");
    if (!p.construct)
        throw std::logic_error("'" + name +
                               "' cannot be built: it is abstract or declares no Inject = Deps<...>");
    p.resolving = true;
    // Clears the flag when construct throws as well; otherwise a later attempt would report a
    // circular dependency instead of the real error.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{p.resolving};
    DiDetail::ResolveContext context(p.concrete, &p.arguments);
    std::shared_ptr<void> made = p.construct(*this, context);
    // Checked before anything is stored, so an object refused here is released with made and the
    // provider stays unbuilt.
    context.CheckAllUsed(name);
    _owned.push_back(made);
    p.instances.push_back(made.get());
    if (p.scope == DiDetail::Scope::Single) {
        p.single = made.get();
        p.holder = made;
    }
    return made.get();
}

// A binding limited to this consumer wins over an open one. With one open binding and one for
// ShopMenu, ShopMenu gets its own and everyone else the open one. Two matches of the same rank are
// an error, but several open ones do no harm when a single conditional one matches.
void* Container::ResolveRaw(std::type_index type, std::type_index consumer, bool required,
                            const std::type_info& info) {
    const Contract* chosen = nullptr;
    int conditional = 0, open = 0;
    const Contract* firstConditional = nullptr;
    const Contract* firstOpen = nullptr;
    if (auto it = _contracts.find(type); it != _contracts.end()) {
        for (const Contract& c : it->second) {
            const auto& consumers = c.provider->consumers;
            if (consumers.empty()) {
                if (!firstOpen) firstOpen = &c;
                ++open;
            } else if (std::find(consumers.begin(), consumers.end(), consumer) != consumers.end()) {
                if (!firstConditional) firstConditional = &c;
                ++conditional;
            }
        }
    }
    if (conditional > 1 || (conditional == 0 && open > 1))
        throw std::logic_error("'" + TypeName(info) + "' is bound more than once for " +
                               ConsumerText(consumer));
    chosen = firstConditional ? firstConditional : firstOpen;
    if (!chosen) {
        // Only the absence of a binding gives null; an ambiguous one has already thrown, even for
        // TryResolve.
        if (!required) return nullptr;
        throw std::logic_error("Unable to resolve '" + TypeName(info) + "' for " + ConsumerText(consumer) +
                               ": nothing is bound to it");
    }
    return chosen->cast(Get(*chosen->provider));
}

void Container::Inject(Component& component) {
    InjectComponent(component, nullptr);
}

bool Container::IsInjected(const Component& component) const {
    auto it = _injected.find(&component);
    // The entry counts only while its token lives, so a new component at a reused address is not
    // taken for the earlier one.
    return it != _injected.end() && !it->second.expired();
}

void Container::MarkInjected(const Component& component) {
    // Expired entries are swept only when the map reaches the limit. If 200 of 256 survive, the
    // next sweep comes at 400, which keeps the cost per insertion low.
    if (_injected.size() >= _injectedPruneAt) {
        std::erase_if(_injected, [](const auto& entry) { return entry.second.expired(); });
        _injectedPruneAt = std::max<std::size_t>(256, _injected.size() * 2);
    }
    _injected[&component] = component.LifeToken();
}

void Container::InjectComponent(Component& component, const std::vector<DiDetail::Argument>* arguments) {
    // The lookup uses the dynamic type alone, so a derived component needs its own registration
    // even when it inherits Construct.
    const Injection::Injector* injector = Injection::Find(typeid(component));
    const bool hasArguments = arguments && !arguments->empty();
    if (!injector && !hasArguments) return;
    if (IsInjected(component)) return;
    // Marked before Construct runs, so a nested call for the same component returns at once. A
    // Construct that throws is not tried again.
    MarkInjected(component);
    const std::string where =
        "Construct of " + component.TypeName() + " on '" + component.GetGameObject().Name() + "'";
    if (!injector)
        throw std::logic_error(where + ": arguments were given but the type has no registered Construct");
    DiDetail::ResolveContext context(typeid(component), arguments);
    try {
        (*injector)(*this, dynamic_cast<void*>(&component), context);
        context.CheckAllUsed(component.TypeName());
    } catch (const std::logic_error& e) {
        throw std::logic_error(where + ": " + e.what());
    }
}

void Container::BeginFactoryInstantiation(std::function<Component*(GameObject&)> find) {
    _factoryScopes.push_back({std::move(find), false});
}

void Container::OnObjectsCreated(const CreatedObjects& created) {
    // The component a factory hands its arguments to is left to the factory, which injects it next.
    Component* reserved = nullptr;
    // Only an instantiation with a single root can be the factory's copy; scene loads are injected
    // in full.
    if (!_factoryScopes.empty() && !_factoryScopes.back().consumed && !created.sceneLoad &&
        created.roots.size() == 1) {
        // Held true during the loop, so that objects made by some Construct below are not mistaken
        // for the factory's copy.
        _factoryScopes.back().consumed = true;
        reserved = _factoryScopes.back().find(*created.roots.front());
    }
    for (GameObject* object : created.objects) {
        for (int i = 0; i < object->ComponentCount(); ++i) {
            Component& c = object->ComponentAt(i);
            if (&c == reserved) continue;
            InjectComponent(c, nullptr);
        }
    }
    if (reserved) _factoryScopes.back().consumed = false;  // the factory's own step still comes
}

void Container::AttachTo(Scene& scene) {
    // Drops the previous connection first, so the container listens to one scene at a time.
    Detach();
    _scene = &scene;
    _created = scene.ObjectsCreated.Add([this](const CreatedObjects& created) { OnObjectsCreated(created); });
}

void Container::Detach() {
    _created.Disconnect();
}

Scene& Container::GetScene() const {
    Scene* scene = _scene ? _scene : Scene::Active();
    if (!scene) throw std::logic_error("The container has no scene to make objects in");
    return *scene;
}

Transform& Container::GroupObject(const std::string& name) {
    Scene& scene = GetScene();
    // An existing root of this name is reused, so pools with the same group name share one object.
    // One being destroyed is passed over.
    for (GameObject* root : scene.RootObjects())
        if (root->Name() == name && !root->IsDestroying()) return root->GetTransform();
    return scene.CreateGameObject(name).GetTransform();
}

void Container::Initialize() {
    if (_initialized) return;
    // Set before the passes, so a call from within some Initialize returns at once.
    _initialized = true;
    // Everything the passes touch exists before the first Initialize runs.
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        auto& p = *_providers[i];
        if (p.scope == DiDetail::Scope::Single && (p.asInitializable || p.asDisposable || p.nonLazy)) Get(p);
    }
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        auto& p = *_providers[i];
        if (!p.asInitializable) continue;
        while (p.initialized < p.instances.size()) {
            // The cursor moves before the call, and the loop reads the size again each time, so an
            // instance this provider gains meanwhile is reached too.
            void* instance = p.instances[p.initialized++];
            p.asInitializable(instance)->Initialize();
        }
    }
}

void Container::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Method bindings end first, so a signal fired during teardown no longer calls into services
    // being disposed.
    for (auto& s : _subscriptions) s.Dispose();
    _subscriptions.clear();
    for (std::size_t i = 0; i < _providers.size(); ++i) {
        auto& p = *_providers[i];
        if (!p.asDisposable) continue;
        while (p.disposed < p.instances.size()) {
            // The cursor moves first, so an instance whose Dispose throws is not called a second
            // time.
            void* instance = p.instances[p.disposed++];
            try {
                p.asDisposable(instance)->Dispose();
            } catch (const std::exception& e) {
                // Teardown goes on: every other service still releases what it holds.
                Log::Error(fmt::format("Dispose of '{}' failed: {}", TypeName(*p.info), e.what()));
            }
        }
    }
}

}  // namespace Engine
