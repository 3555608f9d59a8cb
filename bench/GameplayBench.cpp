// Gameplay costs on the real scene part and templates: one strike resolved (cast, Interact,
// registration, signals) should stay under 50 microseconds, one level build under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/GameplayTypes.h"
#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/LevelsSequence.h"
#include "Gameplay/Path.h"
#include "Gameplay/Signals.h"
#include "Gameplay/Waypoint.h"
#include "core/EngineLoop.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "core/UserDataFolder.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "physics/Physics.h"
#include "physics/PhysicsComponents.h"
#include "physics/PhysicsSystem.h"
#include "render/RenderTypes.h"
#include "tween/TweenSystem.h"
#include "tween/Tweens.h"

namespace {

// Holds one playable level for a benchmark. The constructor builds loop, physics, scene, generator
// and reactor in dependency order and leaves the reactor playing; the destructor undoes this. The
// benchmark library may call a benchmark function several times while it settles on an iteration
// count, so a World must be able to follow another in the same process.
struct World {
    explicit World(const char* levelPath, int hitGoal) {
        Engine::Log::SetConsoleEnabled(false);
        const auto folder = std::filesystem::temp_directory_path() / "gameplay-bench";
        // The folder name is fixed, so whatever an earlier World left there is wiped first; a
        // folder that does not exist is no error.
        std::filesystem::remove_all(folder);
        Engine::SetUserDataFolder(folder.string());
        Engine::KeyValueStore::ResetInstance();
        Engine::RegisterRenderTypes();
        Engine::PhysicsComponents::Register();
        Gameplay::RegisterGameplayTypes();
        loop = std::make_unique<Engine::EngineLoop>();
        Engine::TweenSystem::Install(*loop);
        physics = std::make_unique<Engine::PhysicsSystem>(*loop);
        Gameplay::Signals::DeclareAll(bus);
        Common::Signals::DeclareAll(bus);
        using namespace Gameplay;
        Engine::Scene& scene = loop->GetScene();
        scene.Load("gameplay/GameplayScene.json");
        // Asks each root in turn and returns the first match. A missing name throws with that name
        // as the message, so set-up stops there instead of going on with a null transform.
        auto find = [&](const char* name) -> Engine::Transform& {
            for (auto* root : scene.RootObjects())
                if (auto* t = root->GetTransform().RecursiveFindChild(name)) return *t;
            throw std::runtime_error(name);
        };
        carrier = &find("WeaponCarrier");
        // Works on a copy, so the goals set below do not change the Level object that
        // Resources::Load returned.
        auto level = std::make_shared<Level>(*Engine::Resources::Load<Level>(levelPath));
        level->HitCountGoal = hitGoal;
        // 1 << 30 is 1,073,741,824, far more misses than a run makes, so missing does not use up
        // the goal.
        level->MissCountGoal = 1 << 30;
        auto sequence = std::make_shared<LevelsSequence>();
        sequence->Levels = {level};
        profile.Initialize();
        generator = std::make_unique<LevelGenerator>(sequence, find("Gameplay"), find("AimMarkerHolder"),
                                                     find("KnifeHolder").GetGameObject(),
                                                     find("HammerHolder").GetGameObject(), profile);
        container.BindInstance(bus);
        container.BindInstance(*generator);
        container.AttachTo(scene);
        generator->Initialize();
        settings =
            Engine::Resources::Load<GameplayReactor::Settings>("gameplay/GameplayReactorSettings.json");
        reactor = std::make_unique<GameplayReactor>(settings, *carrier, find("Weapon"), find("HammerPivot"),
                                                    *generator, bus);
        reactor->Initialize();
        // The level is built only after both generator and reactor are initialized, and one 1/60 s
        // frame passes before play starts.
        generator->GenerateCurrentLevel();
        loop->Tick(1.f / 60.f);
        reactor->Play();
    }
    ~World() {
        // Dispose comes first, while the scene still exists. The reactor and generator objects
        // themselves are freed after this body, when loop is already gone. Physics was built on
        // the loop, so it is released before it.
        reactor->Dispose();
        generator->Dispose();
        container.Detach();
        Engine::Tweens::KillAll();
        physics.reset();
        loop.reset();
        Engine::KeyValueStore::ResetInstance();
    }
    // Moves the carrier above p but keeps its own height: from (0, 5, 0), a p of (1.5, 0.2, -2)
    // gives (1.5, 5, -2). The sync lets a physics query made straight afterwards, without a tick,
    // see the new position.
    void Over(const Engine::Vector3& p) {
        Engine::Vector3 c = carrier->Position();
        carrier->SetPosition({p.x, c.y, p.z});
        Engine::Physics::SyncTransforms();
    }

    // Members are destroyed in reverse order, so reactor and generator go before the settings,
    // profile and bus they were built from.
    std::unique_ptr<Engine::EngineLoop> loop;
    std::unique_ptr<Engine::PhysicsSystem> physics;
    Engine::SignalBus bus;
    Engine::Container container;
    Common::PlayerProfile profile;
    std::shared_ptr<Gameplay::GameplayReactor::Settings> settings;
    std::unique_ptr<Gameplay::LevelGenerator> generator;
    std::unique_ptr<Gameplay::GameplayReactor> reactor;
    // Not owned: points into the scene held by loop, so it is valid only until loop is reset.
    Engine::Transform* carrier = nullptr;
};

// A knife strike between the fingers: the table's chips, mark and hop, a counted hit, its signals.
void BM_StrikeTable(benchmark::State& state) {
    World world("levels/Level_02.json", 1 << 30);
    const Engine::Vector3 gap = world.generator->Path()->Waypoints[1]->Position();
    int strikes = 0;
    for (auto _ : state) {
        world.Over(gap);
        world.reactor->Attack();
        // Runs on strikes 64, 128 and so on. Pausing the timer has a cost of its own, so it is not
        // done for every strike.
        if (++strikes % 64 == 0) {
            state.PauseTiming();
            world.loop->Tick(1.f / 30.f);  // lets the deferred work and the drops run
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(world.reactor->HitCount());
}
BENCHMARK(BM_StrikeTable)->Unit(benchmark::kMicrosecond);

// A knife strike on a finger: hurt animation, blood burst, wound, the cut-off test, miss and blood signals.
void BM_StrikeFinger(benchmark::State& state) {
    World world("levels/Level_02.json", 1 << 30);
    auto& finger = *world.generator->Hand()->Fingers()[2];
    // Turns a point local to the finger into world space once, before the loop, so every strike
    // aims at the same spot.
    const Engine::Vector3 onFinger = finger.GetTransform().TransformPoint({-0.8f, 0.f, 0.f});
    int strikes = 0;
    for (auto _ : state) {
        world.Over(onFinger);
        world.reactor->Attack();
        if (++strikes % 64 == 0) {
            state.PauseTiming();
            world.loop->Tick(1.f / 30.f);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(world.reactor->MissCount());
}
BENCHMARK(BM_StrikeFinger)->Unit(benchmark::kMicrosecond);

// A whole level build: environment, hand, table objects, route, marker, render settings, travel set-up,
// and the previous content torn down at the end of the frame.
void BM_BuildLevel(benchmark::State& state) {
    // Argument 0 picks the first level file and 1 the second.
    World world(state.range(0) == 0 ? "levels/Level_17.json" : "levels/Level_20.json", 10);
    for (auto _ : state) {
        world.generator->GenerateCurrentLevel();
        // No Tick runs in this loop, so the queue is emptied by hand; the teardown is then timed,
        // and old content does not pile up. The constructor has already built the level once, so
        // even the first pass replaces something.
        world.loop->GetScene().ProcessDestroyQueue();
    }
}
BENCHMARK(BM_BuildLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
