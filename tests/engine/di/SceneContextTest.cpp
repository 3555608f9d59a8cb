/*
 * Follows scene loading through SceneContext, from installers and injection to waking,
 * initialisation and starting, and then copies made later by factories and pools. Components and
 * services call Note, which appends to one log, so the tests can compare the whole order of
 * events. The fixture registers component types for parsing and Construct methods for injection,
 * and both must happen before a scene or template is loaded. The remaining tests cover a load that
 * fails for want of a collaborator and the reuse of pooled components.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ComponentRegistry.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Scene.h"
#include "di/Container.h"
#include "di/Installer.h"
#include "di/SceneContext.h"
#include "rx/CompositeDisposable.h"

using namespace Engine;

namespace {

using Log = std::vector<std::string>;
// Points at the running fixture's log, since components made from JSON have no other way to reach
// it. SetUp sets it and TearDown clears it.
Log* g_log = nullptr;
// Does not check for null, so it may be called just between SetUp and TearDown.
void Note(std::string line) {
    g_log->push_back(std::move(line));
}

struct LoadingStarted {};
struct Skin {
    std::string Name;
};

// A screen: collaborators through Construct, subscriptions when it wakes.
class LoadingScreen final : public Component {
public:
    // Keeps a pointer because the component already exists when its collaborators arrive; a
    // reference member would have to be set in the constructor.
    void Construct(SignalBus& signalBus) {
        Note("construct LoadingScreen");
        _signalBus = &signalBus;
    }

protected:
    // Uses the bus straight away, so it depends on Construct having run. The log line records
    // whether it had.
    void Awake() override {
        Note(std::string("awake LoadingScreen, constructed: ") + (_signalBus ? "yes" : "no"));
        _signalBus->GetStream<LoadingStarted>()
            .Subscribe([] { Note("LoadingScreen got LoadingStarted"); })
            .AddTo(*this);
    }
    void Start() override { Note("start LoadingScreen"); }

private:
    SignalBus* _signalBus = nullptr;
};

// Has no Construct and so no injection registration. It reaches the container through the
// SceneBinding entry in the scene JSON.
class MainMenu final : public Component {
protected:
    void Awake() override { Note("awake MainMenu"); }
};

// Brings three sources together: the bus from the container, the menu from a scene binding, and
// the transform from an explicit argument. Firing in Initialize shows whether the screens have
// subscribed by then.
class Starter final : public IInitializable {
public:
    using Inject = Deps<SignalBus&, MainMenu&, Transform*>;
    Starter(SignalBus& bus, MainMenu& menu, Transform* weapon) : _bus(bus), _menu(menu), _weapon(weapon) {}
    void Initialize() override {
        Note("init Starter with " + _menu.GetGameObject().Name() + " and " + _weapon->GetGameObject().Name());
        _bus.Fire<LoadingStarted>();
    }

private:
    SignalBus& _bus;
    MainMenu& _menu;
    Transform* _weapon;
};

class Profile final : public IInitializable {
public:
    void Initialize() override { Note("init Profile"); }
};

// An installer that is itself a scene component, so its bindings can use references set in the
// scene file.
class GameInstaller final : public MonoInstaller {
public:
    // Filled by the field reader registered in SetUp. It must be set before InstallBindings, which
    // passes it on to Starter.
    Transform* _weaponTransform = nullptr;
    void InstallBindings(Container& container) override {
        Note("install GameInstaller");
        SignalBusInstaller::Install(container);
        // Bound before Starter, and therefore initialised before it.
        container.BindInterfacesAndSelfTo<Profile>().AsSingle();
        container.DeclareSignal<LoadingStarted>();
        container.BindInterfacesTo<Starter>().AsSingle().WithArguments(_weaponTransform);
    }
};

class Cell final : public Component {
public:
    // Create takes the skin, the one Construct parameter the container cannot supply; the bus is
    // resolved as usual.
    class Factory : public Engine::Factory<Cell, std::shared_ptr<const Skin>> {};
    void Construct(std::shared_ptr<const Skin> skin, SignalBus& bus) {
        // A null skin is a valid argument and stands for an empty cell, so it is tested before its
        // name is read.
        Note("construct Cell " + (skin ? skin->Name : std::string("empty")));
        _skin = std::move(skin);
        _bus = &bus;
    }
    std::shared_ptr<const Skin> _skin;
    SignalBus* _bus = nullptr;

protected:
    void Awake() override { Note("awake Cell"); }
};

// Sits on a child object of the Cell template, to show the order of parent and child during
// injection and waking.
class CellIcon final : public Component {
public:
    void Construct(SignalBus&) { Note("construct CellIcon"); }

protected:
    void Awake() override { Note("awake CellIcon"); }
};

struct ReactionSettings {
    Transform* ParentTransform = nullptr;
    int Number = 0;
};

class Reaction final : public Component {
public:
    class Factory : public Engine::Factory<Reaction, ReactionSettings> {};
    // Called each time the pool hands the object out, so it must set everything that a previous
    // use may have left behind. Passing false to SetParent keeps the local placement under the new
    // parent.
    void OnSpawned(ReactionSettings settings, IMemoryPool<Reaction>& pool) {
        number = settings.Number;
        _pool = &pool;
        GetTransform().SetParent(settings.ParentTransform, false);
    }
    // Clearing the pool pointer is what makes a second Finish do nothing.
    void OnDespawned() {
        _pool = nullptr;
        ++despawns;
    }
    // Returns the object through the pool, which calls OnDespawned in turn. Outside a spawn the
    // pointer is null and the call has no effect.
    void Finish() {
        if (_pool) _pool->Despawn(*this);
    }
    int number = -1;
    int despawns = 0;
    IMemoryPool<Reaction>* _pool = nullptr;
};
class ReactionPool : public PoolableMemoryPool<Reaction, ReactionSettings> {};

class SceneContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        registry.Register<LoadingScreen>("LoadingScreen");
        registry.Register<MainMenu>("MainMenu");
        registry.Register<Cell>("Cell");
        registry.Register<CellIcon>("CellIcon");
        registry.Register<Reaction>("Reaction");
        // Reads the reference under the same key that the scene JSON uses; the two strings must
        // stay equal.
        registry.Register<GameInstaller>("GameInstaller", [](GameInstaller& i, FieldReader& r) {
            r.Read("_weaponTransform", i._weaponTransform);
        });
        scene.SetRegistry(registry);
        // Two forms of registration are used: one finds Construct from the type, the other names
        // the method. MainMenu and Reaction have no Construct and are left out.
        Injection::Register<LoadingScreen>();
        Injection::Register<Cell>(&Cell::Construct);
        Injection::Register<CellIcon>();
    }
    void TearDown() override { g_log = nullptr; }

    static std::shared_ptr<Prefab> Parse(const char* json, const char* source) {
        return Prefab::Parse(nlohmann::json::parse(json), source);
    }

    Log log;
    ComponentRegistry registry;
    Scene scene;
};

// The installer's object comes last in the file although its bindings are needed first, so the
// load cannot simply work through the objects in order. References go by id, and the component
// entry selects MainMenu on the menu object.
const char* kScene = R"({"objects": [
  {"id": "loading", "name": "Loading", "components": [{"type": "LoadingScreen"}]},
  {"id": "menu", "name": "Menu", "components": [{"type": "MainMenu"}]},
  {"id": "weapon", "name": "Weapon"},
  {"id": "context", "name": "Context", "components": [
     {"type": "GameInstaller", "_weaponTransform": {"ref": "weapon"}},
     {"type": "SceneBinding", "_components": [{"ref": "menu", "component": "MainMenu"}]}]}
]})";

TEST_F(SceneContextTest, ASceneComesToLifeInTheDocumentedOrder) {
    SceneContext context(scene);
    context.Load(*Parse(kScene, "scenes/Main.json"));
    // LoadingScreen hears the signal because it subscribed in Awake, before the services were
    // initialised. Start comes after Initialize, so its line is last.
    EXPECT_EQ(
        log, (Log{"install GameInstaller", "construct LoadingScreen", "awake LoadingScreen, constructed: yes",
                  "awake MainMenu", "init Profile", "init Starter with Menu and Weapon",
                  "LoadingScreen got LoadingStarted", "start LoadingScreen"}));
}

TEST_F(SceneContextTest, LaterCopiesAndFactoryCopiesAreInjectedBeforeTheyWake) {
    SceneContext context(scene);
    Container& container = context.GetContainer();
    auto cellTemplate = Parse(R"({"objects": [{"id": "cell", "name": "Cell", "components": [{"type": "Cell"}],
        "children": [{"id": "icon", "name": "Icon", "components": [{"type": "CellIcon"}]}]}]})",
                              "templates/Cell.json");
    struct Local final : Installer {
        std::shared_ptr<Prefab> cell;
        void InstallBindings(Container& c) override {
            SignalBusInstaller::Install(c);
            c.BindFactory<Cell::Factory>().FromComponentInNewPrefab(cell);
        }
    } installer;
    // InstallBindings reads this field, so it is set before the installer is handed to the
    // context.
    installer.cell = cellTemplate;
    context.AddInstaller(installer);
    // An empty scene adds no lines of its own, so the log holds just what the copies write.
    context.Load(*Parse("[]", "scenes/Empty.json"));

    auto& factory = container.Resolve<Cell::Factory>();
    Cell* first = factory.Create(std::make_shared<const Skin>(Skin{"Knife"}));
    Cell* empty = factory.Create(nullptr);
    // Injection reaches the child before its parent, while waking goes from parent to child.
    // Within each copy every Construct comes before the first Awake.
    EXPECT_EQ(log, (Log{"construct CellIcon", "construct Cell Knife", "awake Cell", "awake CellIcon",
                        "construct CellIcon", "construct Cell empty", "awake Cell", "awake CellIcon"}));
    EXPECT_EQ(first->_skin->Name, "Knife");
    EXPECT_EQ(empty->_skin, nullptr);
    EXPECT_NE(first, empty);

    // Not through the factory, there is no skin to give: a named error, and the copy does not wake.
    log.clear();
    try {
        scene.Instantiate(*cellTemplate);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Construct of Cell on 'Cell'"), std::string::npos) << e.what();
    }
    // Not even CellIcon's construct line is there, so the error comes before any Construct of this
    // copy has run.
    EXPECT_EQ(log, (Log{}));
}

TEST_F(SceneContextTest, AMissingCollaboratorIsANamedErrorAndLeavesNothingOfTheFile) {
    SceneContext context(scene);
    // Nothing installs a SignalBus here, so LoadingScreen cannot be constructed. The message must
    // name the component, its object and the type that was missing.
    try {
        context.Load(
            *Parse(R"([{"id": "loading", "name": "Loading", "components": [{"type": "LoadingScreen"}]},
                                {"id": "menu", "name": "Menu", "components": [{"type": "MainMenu"}]}])",
                   "scenes/Main.json"));
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Construct of LoadingScreen on 'Loading'"), std::string::npos) << what;
        EXPECT_NE(what.find("SignalBus"), std::string::npos) << what;
    }
    // Destruction is deferred, so the queue has to run before the objects are counted.
    scene.ProcessDestroyQueue();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(log, (Log{}));  // nothing woke
}

TEST_F(SceneContextTest, PoolKeepsItsStockUnderTheGroupAndMakesMoreOnDemand) {
    SceneContext context(scene);
    auto reactionTemplate =
        Parse(R"([{"id": "r", "name": "Reaction", "components": [{"type": "Reaction"}]}])",
              "templates/AttackReaction.json");
    struct Local final : Installer {
        std::shared_ptr<Prefab> reaction;
        void InstallBindings(Container& c) override {
            // The callback reads the template through this, so the installer has to be alive when
            // it runs.
            c.BindFactory<Reaction::Factory>().FromPoolableMemoryPool<ReactionPool>([this](auto& pool) {
                pool.WithInitialSize(10).FromComponentInNewPrefab(reaction).UnderTransformGroup(
                    "AttackReactions");
            });
        }
    } installer;
    installer.reaction = reactionTemplate;
    context.AddInstaller(installer);
    context.Load(*Parse("[]", "scenes/Empty.json"));

    Container& container = context.GetContainer();
    auto& pool = container.Resolve<ReactionPool>();
    GameObject* group = scene.Find("AttackReactions");
    ASSERT_NE(group, nullptr);
    // The initial stock exists as soon as the pool can be resolved, parked inactive under the
    // named group.
    EXPECT_EQ(pool.NumInactive(), 10);
    EXPECT_EQ(group->GetTransform().ChildCount(), 10);

    GameObject& spawner = scene.CreateGameObject("Spawner");
    auto& factory = container.Resolve<Reaction::Factory>();
    std::vector<Reaction*> shown;
    // The first ten requests use up the stock and the last two make new objects, which gives a
    // total of 12. Each one gets its loop index as its number.
    for (int i = 0; i < 12; ++i) shown.push_back(factory.Create({&spawner.GetTransform(), i}));
    EXPECT_EQ(pool.NumActive(), 12);
    EXPECT_EQ(pool.NumTotal(), 12);
    // OnSpawned moved them all from the group to the spawner.
    EXPECT_EQ(spawner.GetTransform().ChildCount(), 12);
    EXPECT_TRUE(shown[11]->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown[11]->number, 11);

    shown[3]->Finish();
    EXPECT_FALSE(shown[3]->GetGameObject().ActiveSelf());
    // Returning an object also puts it back under the group, so it does not stay a child of the
    // spawner.
    EXPECT_EQ(shown[3]->GetTransform().Parent(), &group->GetTransform());
    EXPECT_EQ(shown[3]->despawns, 1);
    // Handing back an object that is already inactive is an error when done directly on the pool,
    // and must not count as another despawn.
    EXPECT_THROW(pool.Despawn(*shown[3]), std::logic_error);
    shown[3]->Finish();  // its pool reference is gone: not returned a second time
    EXPECT_EQ(shown[3]->despawns, 1);

    Reaction* again = factory.Create({&spawner.GetTransform(), 99});
    EXPECT_EQ(again, shown[3]);  // the last returned is taken first
    // The returned object was the one inactive entry, so this request needed no new object.
    EXPECT_EQ(pool.NumTotal(), 12);
}

}  // namespace
