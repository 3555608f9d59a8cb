/*
 * Exercises the dependency container from binding to disposal, with small classes that declare
 * their constructor parameters in an Inject list. Many of them write to a shared Journal, so a
 * test can compare the exact order of construction, initialisation and disposal. Other tests cover
 * extra arguments matched by type or tag, bindings limited to one consumer, signals bound to
 * methods, and the errors that faulty wiring must raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "di/Container.h"
#include "rx/CompositeDisposable.h"

using namespace Engine;

namespace {

using Log = std::vector<std::string>;

// A small composition like the game's: a profile first, services that need it, states that reach
// their machine lazily, reactors bound for their interfaces only.
struct Journal {
    // Services append through a reference to the fixture's journal, so lines from different
    // objects land in one sequence.
    Log lines;
};

// Reports all three stages of its life, and serves as the dependency of Unlocker.
class Profile final : public IInitializable, public IDisposable {
public:
    using Inject = Deps<Journal&>;
    explicit Profile(Journal& j) : _j(j) { _j.lines.push_back("new Profile"); }
    void Initialize() override { _j.lines.push_back("init Profile"); }
    void Dispose() override { _j.lines.push_back("dispose Profile"); }

private:
    Journal& _j;
};

// Keeps the address of the Profile it was given, so the test can check that it is the same object
// the container hands out. It is not disposable and so adds no line at disposal.
class Unlocker final : public IInitializable {
public:
    using Inject = Deps<Journal&, Profile&>;
    Unlocker(Journal& j, Profile& p) : profile(&p), _j(j) { _j.lines.push_back("new Unlocker"); }
    void Initialize() override { _j.lines.push_back("init Unlocker"); }
    Profile* profile;

private:
    Journal& _j;
};

class IReactor {
public:
    virtual ~IReactor() = default;
};

// Bound for its interfaces alone in the order test, so asking for the concrete type there must
// find nothing.
class Reactor final : public IReactor, public IInitializable, public IDisposable {
public:
    using Inject = Deps<Journal&>;
    explicit Reactor(Journal& j) : _j(j) { _j.lines.push_back("new Reactor"); }
    void Initialize() override { _j.lines.push_back("init Reactor"); }
    void Dispose() override { _j.lines.push_back("dispose Reactor"); }

private:
    Journal& _j;
};

class Machine;
// Half of a cycle: Machine needs this state in its constructor and the state needs the machine.
// Taking Lazy<Machine> lets the state be built first; a plain reference here would make the two
// impossible to construct.
class MenuState final {
public:
    using Inject = Deps<Lazy<Machine>>;
    explicit MenuState(Lazy<Machine> machine) : machine(machine) {}
    Lazy<Machine> machine;
};
class Machine final {
public:
    using Inject = Deps<MenuState&>;
    explicit Machine(MenuState& s) : state(&s) {}
    MenuState* state;
};

class ContainerTest : public ::testing::Test {
protected:
    Container container;
    Journal journal;
    // Binds the fixture's own object, so each Journal& parameter resolves to the journal that the
    // assertions read.
    void SetUp() override { container.BindInstance(journal); }
};

TEST_F(ContainerTest, ServicesAreBuiltThenInitialisedAndDisposedInBindingOrder) {
    container.BindInterfacesTo<Reactor, IReactor>().AsSingle();  // bound first, interfaces only
    container.BindInterfacesAndSelfTo<Profile>().AsSingle();
    container.BindInterfacesAndSelfTo<Unlocker>().AsSingle();
    container.Bind<MenuState>().AsSingle();
    container.Bind<Machine>().AsSingle();

    container.Initialize();
    // All constructors run before the first Initialize, so a service may use its collaborators
    // there. MenuState and Machine write nothing to the journal.
    EXPECT_EQ(journal.lines, (Log{"new Reactor", "new Profile", "new Unlocker", "init Reactor",
                                  "init Profile", "init Unlocker"}));
    EXPECT_EQ(container.TryResolve<Reactor>(), nullptr);  // interfaces only
    EXPECT_NE(container.TryResolve<IReactor>(), nullptr);
    EXPECT_EQ(container.Resolve<Unlocker>().profile, &container.Resolve<Profile>());

    // The state reaches the machine that holds it; it is resolved at first use.
    MenuState& state = container.Resolve<MenuState>();
    // Building both objects must not have touched the lazy reference; the arrow on the next line
    // is what resolves it.
    EXPECT_FALSE(state.machine.IsResolved());
    EXPECT_EQ(state.machine->state, &state);

    // Drops the construction and initialisation lines, so that what remains comes from disposal.
    journal.lines.clear();
    container.Dispose();
    // A repeated call must add no lines: each service is released once.
    container.Dispose();
    EXPECT_EQ(journal.lines, (Log{"dispose Reactor", "dispose Profile"}));
}

struct Settings {
    float Speed = 1.f;
};
struct Asset {
    std::string Name;
};
struct Transformish {
    std::string name;
};

// Takes three Transformish pointers, which type alone cannot tell apart. Two carry a tag in the
// Inject list and the third is left plain. The Inject entries stand in the same order as the
// constructor parameters.
class Reactor2 final {
public:
    // Empty types used as compile-time labels; no objects of them are needed.
    struct Carrier {};
    struct Weapon {};
    using Inject = Deps<const Settings&, Named<Carrier, Transformish*>, Named<Weapon, Transformish*>,
                        Journal&, std::shared_ptr<const Asset>, Transformish*>;
    Reactor2(const Settings& s, Transformish* carrier, Transformish* weapon, Journal& j,
             std::shared_ptr<const Asset> a, Transformish* hammer)
        : speed(s.Speed),
          carrier(carrier),
          weapon(weapon),
          hammer(hammer),
          journal(&j),
          asset(std::move(a)) {}
    float speed;
    Transformish *carrier, *weapon, *hammer;
    Journal* journal;
    std::shared_ptr<const Asset> asset;
};

// Two untagged arguments of one type would go by their order alone: WithArguments refuses them.
static_assert(!DiDetail::UntaggedDistinct<int, Settings, int>::value);
// A reference wrapper counts as the same type as a pointer to that object, so this pair is
// ambiguous too.
static_assert(!DiDetail::UntaggedDistinct<Transformish*, std::reference_wrapper<Transformish>>::value);
// A tag makes an argument distinct from an untagged one of the same underlying type.
static_assert(
    DiDetail::UntaggedDistinct<TaggedArgument<Reactor2::Carrier, Transformish*>, Transformish*>::value);
static_assert(DiDetail::UntaggedDistinct<Settings, std::shared_ptr<const Asset>, Transformish*>::value);

TEST_F(ContainerTest, TaggedArgumentsGoToTheirNamedParametersInAnyOrder) {
    Transformish carrier{"carrier"}, weapon{"weapon"};
    auto asset = std::make_shared<const Asset>(Asset{"Level_05"});
    // Supplies the untagged pointer. Its name, "bound", differs from those of the two locals, so a
    // mix-up would be visible.
    container.Bind<Transformish>()
        .FromMethod([](Container&) { return std::make_shared<Transformish>(Transformish{"bound"}); })
        .AsSingle();
    // The order here differs from the constructor's, with weapon ahead of carrier. Settings and
    // the asset are matched by type, the two pointers by tag, and the Journal comes from the
    // container.
    container.BindInterfacesAndSelfTo<Reactor2>().AsSingle().WithArguments(
        Settings{2.5f}, Tagged<Reactor2::Weapon>(&weapon), asset, Tagged<Reactor2::Carrier>(&carrier));
    auto& r = container.Resolve<Reactor2>();
    EXPECT_EQ(r.speed, 2.5f);
    EXPECT_EQ(r.carrier, &carrier);
    EXPECT_EQ(r.weapon, &weapon);
    EXPECT_EQ(r.hammer->name, "bound");  // no argument left: from the container
    EXPECT_EQ(r.journal, &journal);
    EXPECT_EQ(r.asset, asset);
}

class Cell {
public:
    using Inject = Deps<Journal&>;
    explicit Cell(Journal&) {}
};
// Shop and Other ask for the same thing and differ just in their type, which is what a binding
// restricted to one consumer goes by.
class Shop {
public:
    using Inject = Deps<const Asset&>;
    explicit Shop(const Asset& a) : name(a.Name) {}
    std::string name;
};
class Other {
public:
    using Inject = Deps<const Asset&>;
    explicit Other(const Asset& a) : name(a.Name) {}
    std::string name;
};
// Loop1 and Loop2 each need a finished instance of the other, so neither can be built first.
class Loop1;
class Loop2 {
public:
    using Inject = Deps<Loop1&>;
    explicit Loop2(Loop1&) {}
};
class Loop1 {
public:
    using Inject = Deps<Loop2&>;
    explicit Loop1(Loop2&) {}
};

TEST_F(ContainerTest, WiringFaultsAreNamedErrors) {
    // One faulty wiring and a fragment its error text must contain. A fragment leaves the rest of
    // the wording free to change.
    struct Case {
        const char* name;
        std::function<void(Container&)> run;
        const char* message;
    };
    const Case cases[] = {
        {"nothing bound",
         [](Container& c) {
             // The journal is bound in each fresh container, so Profile is the dependency that is
             // missing. The message names both it and the class that asked.
             c.Bind<Unlocker>();
             c.Resolve<Unlocker>();
         },
         "Profile' for '(anonymous namespace)::Unlocker': nothing is bound"},
        {"an argument no parameter takes",
         [](Container& c) {
             // Cell takes a Journal& alone, so the int has nowhere to go. It must be reported, not
             // silently ignored.
             c.Bind<Cell>().WithArguments(3);
             c.Resolve<Cell>();
         },
         "argument of type 'int'"},
        {"circular",
         [](Container& c) {
             // The error has to mention Lazy<>, which is the way to break such a cycle.
             c.Bind<Loop1>().AsSingle();
             c.Bind<Loop2>().AsSingle();
             c.Resolve<Loop1>();
         },
         "Lazy<>"},
        {"bound twice",
         [](Container& c) {
             c.Bind<Cell>();
             c.Bind<Cell>();
             c.Resolve<Cell>();
         },
         "more than once"},
        {"null reference argument",
         [](Container& c) {
             // The cast gives the null pointer a type, so it matches the const Asset& parameter
             // and then fails for being null, not for being unmatched.
             c.Bind<Shop>().WithArguments(static_cast<const Asset*>(nullptr));
             c.Resolve<Shop>();
         },
         "missing (null)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new container for each case keeps one case's bindings from affecting the next.
        Container fresh;
        fresh.BindInstance(journal);
        try {
            c.run(fresh);
            // Reached when nothing was thrown; without it a case that raises no error would pass.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ContainerTest, InstancesForOneConsumerOnlyAndTransientsPerConsumer) {
    Asset sequence{"Skins"};
    // Open to Shop alone: Other has the same parameter but must fail as if no Asset were bound.
    container.BindInstance(sequence).WhenInjectedInto<Shop>();
    container.Bind<Shop>().AsSingle();
    container.Bind<Other>().AsSingle();
    EXPECT_EQ(container.Resolve<Shop>().name, "Skins");
    EXPECT_THROW(container.Resolve<Other>(), std::logic_error);

    // Here an unrestricted Asset exists as well, so Other can be built, while Shop has two
    // candidates and must take the restricted one.
    Container second;
    second.BindInstance(sequence).WhenInjectedInto<Shop>();
    second.BindInstance(std::make_shared<const Asset>(Asset{"Levels"}));
    second.Bind<Shop>();
    second.Bind<Other>();
    EXPECT_EQ(second.Resolve<Shop>().name, "Skins");  // its own binding wins over the open one
    EXPECT_EQ(second.Resolve<Other>().name, "Levels");

    container.Bind<Cell>().AsTransient();
    // The addresses differ because each Resolve of a transient binding makes a new object.
    EXPECT_NE(&container.Resolve<Cell>(), &container.Resolve<Cell>());
}

struct Settings2 {};
struct ShowSettings {};
// An ordinary service with no knowledge of signals; the binding in the test below connects Show to
// the bus.
class Popup {
public:
    using Inject = Deps<Journal&>;
    explicit Popup(Journal& j) : _j(j) {}
    virtual ~Popup() = default;
    virtual void Show() { _j.lines.push_back("popup shown"); }

protected:
    Journal& _j;
};

TEST_F(ContainerTest, ASignalBoundToAMethodRunsItBeforeStreamSubscribers) {
    SignalBusInstaller::Install(container);
    container.DeclareSignal<ShowSettings>();
    Rx::CompositeDisposable bag;
    // Popup has no binding yet at this point. That works because the object is looked up when the
    // signal fires, not when the handler is bound.
    container.BindSignal<ShowSettings>().ToMethod<Popup>(&Popup::Show).FromResolve();
    auto& bus = container.Resolve<SignalBus>();
    bus.GetStream<ShowSettings>().Subscribe([&] { journal.lines.push_back("stream"); }).AddTo(bag);
    container.Bind<Popup>().AsSingle();  // bound after: resolved at the firing
    bus.Fire<ShowSettings>();
    bus.Fire<ShowSettings>();
    EXPECT_EQ(journal.lines, (Log{"popup shown", "stream", "popup shown", "stream"}));
    container.Dispose();
    bus.Fire<ShowSettings>();
    // Two firings gave four lines. After disposal the bound method no longer runs, but the stream
    // subscriber, held by the local bag, still does, which makes five.
    EXPECT_EQ(journal.lines.size(), 5u);
}

TEST_F(ContainerTest, ADisposeErrorIsLoggedAndTheOthersStillRelease) {
    class Faulty final : public IDisposable {
    public:
        void Dispose() override { throw std::runtime_error("still subscribed"); }
    };
    LogCapture capture;
    // Bound ahead of Profile, so its exception comes while Profile is still waiting to be
    // disposed.
    container.BindInterfacesTo<Faulty>().AsSingle();
    container.BindInterfacesAndSelfTo<Profile>().AsSingle();
    container.Initialize();
    journal.lines.clear();
    container.Dispose();
    EXPECT_EQ(journal.lines, (Log{"dispose Profile"}));
    EXPECT_TRUE(capture.Contains("still subscribed", LogLevel::Error));
}

}  // namespace
