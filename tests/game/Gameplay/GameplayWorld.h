/*
 * Builds a small playable world for each test and tears it down again, leaving no process-wide
 * state behind. SetUp creates the loop, the physics, the signal recording and the scene, but no
 * level. A test then calls Start, which wires a generator and a reactor over the given levels and
 * normally builds the first one. Time moves only through Tick, and strikes go through StrikeAt.
 * The signals fired on the shared bus are collected by name in one list, which tests read with
 * Events or Count and empty with ClearEvents.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/GameplayTypes.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/LevelsSequence.h"
#include "Gameplay/Signals.h"
#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/KeyValueStore.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/UserDataFolder.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "physics/Physics.h"
#include "physics/PhysicsComponents.h"
#include "physics/PhysicsSystem.h"
#include "render/RenderSettings.h"
#include "render/RenderTypes.h"
#include "support/ProcessState.h"
#include "tween/TweenSystem.h"
#include "tween/Tweens.h"

// The gameplay part of the real scene, headless, with a manual clock: the level generator and the
// gameplay reactor wired as the composition root wires them, and every gameplay signal recorded.
class GameplayWorld : public ::testing::Test {
protected:
    static constexpr float Frame = 1.f / 60.f;

    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder. A folder left by an earlier run is removed before use.
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("gameplay-test-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        Engine::SetUserDataFolder(_dataFolder.string());
        // Global state may still hold what an earlier test in this process left. It is reset
        // before anything is registered or created.
        TestSupport::ResetProcessState();
        // A fixed seed gives every run the same random choices.
        Engine::Random::InitState(20270101u);
        // The types have to be registered before the scene file is loaded, since the scene is
        // built from components named in it.
        Engine::RegisterRenderTypes();
        Engine::PhysicsComponents::Register();
        Gameplay::RegisterGameplayTypes();

        loop = std::make_unique<Engine::EngineLoop>();
        Engine::TweenSystem::Install(*loop);
        physics = std::make_unique<Engine::PhysicsSystem>(*loop);
        // Signals are declared before Record subscribes to them, and both come before the scene
        // and the level code that may fire them.
        DeclareSignals();
        Record();

        scene().Load("gameplay/GameplayScene.json");
        gameplay = &Find("Gameplay");
        carrier = &Find("WeaponCarrier");
        weapon = &Find("Weapon");
        // The holders are looked up with inactive objects included, because the weapon that is not
        // in use may be switched off.
        knifeHolder = &Find("KnifeHolder", true);
        hammerHolder = &Find("HammerHolder", true);
        hammerPivot = &Find("HammerPivot", true);
        aimHolder = &Find("AimMarkerHolder");
        // A copy: tests tune it without touching the cached asset.
        settings = std::make_shared<Gameplay::GameplayReactor::Settings>(
            *Engine::Resources::Load<Gameplay::GameplayReactor::Settings>(
                "gameplay/GameplayReactorSettings.json"));
    }

    // Takes things down from the users to what they use: the reactor before its generator, running
    // tweens before the objects they move, and the physics before the loop it was created on. The
    // null checks cover tests that never called Start or that have already reset both.
    void TearDown() override {
        if (reactor) reactor->Dispose();
        if (generator) generator->Dispose();
        container.reset();
        Engine::Tweens::KillAll();
        physics.reset();
        loop.reset();
        TestSupport::ResetProcessState();
        Engine::SetUserDataFolder("");
        std::filesystem::remove_all(_dataFolder);
    }

    Engine::Scene& scene() const { return loop->GetScene(); }

    // Searches root by root, and a root itself matches whether it is active or not. An inactive
    // child is passed over unless includeInactive is set, and the search then goes on with the
    // next root. If nothing fits, the failure is recorded and a new empty object is returned, so
    // the reference is valid and the test can run on.
    Engine::Transform& Find(const std::string& name, bool includeInactive = false) {
        for (Engine::GameObject* root : scene().RootObjects()) {
            if (root->Name() == name) return root->GetTransform();
            if (Engine::Transform* t = root->GetTransform().RecursiveFindChild(name)) {
                if (includeInactive || t->GetGameObject().ActiveInHierarchy()) return *t;
            }
        }
        ADD_FAILURE() << "no object named " << name;
        return scene().CreateGameObject(name).GetTransform();
    }

    static std::shared_ptr<const Gameplay::Level> LoadLevel(const std::string& path) {
        return Engine::Resources::Load<Gameplay::Level>(path);
    }

    // A level built from a real one with some rules changed.
    static std::shared_ptr<Gameplay::Level> Variant(const std::string& path) {
        return std::make_shared<Gameplay::Level>(*LoadLevel(path));
    }

    // Wires the generator and the reactor over these levels and builds the first one.
    void Start(std::vector<std::shared_ptr<const Gameplay::Level>> levels, bool generate = true) {
        auto sequence = std::make_shared<Gameplay::LevelsSequence>();
        sequence->Name = "TestSequence";
        sequence->Levels = std::move(levels);
        this->sequence = sequence;
        // The profile is ready before the generator receives it.
        profile.Initialize();
        generator = std::make_unique<Gameplay::LevelGenerator>(sequence, *gameplay, *aimHolder,
                                                               knifeHolder->GetGameObject(),
                                                               hammerHolder->GetGameObject(), profile);
        container = std::make_unique<Engine::Container>();
        container->BindInstance(bus);
        container->BindInstance(*generator);
        // The container is attached to the scene before a level is built, so that the bus and the
        // generator are already bound when the content is created.
        container->AttachTo(scene());
        generator->Initialize();
        reactor = std::make_unique<Gameplay::GameplayReactor>(settings, *carrier, *weapon, *hammerPivot,
                                                              *generator, bus);
        reactor->Initialize();
        // The reactor is already initialized here, so it is in place for the very first level.
        // Tests that supply their own objects pass false and get a world without a level.
        if (generate) {
            generator->GenerateCurrentLevel();
            // Gives the new objects one frame before the test touches them.
            Tick(Frame);
        }
    }
    void Start(const std::string& levelPath) { Start({LoadLevel(levelPath)}); }

    void Tick(float seconds, float step = Frame) {
        // Runs whole steps and rounds up: 0.08 s at 1/60 s takes five frames, or about 0.083 s.
        // The small tolerance keeps rounding errors from adding a frame, so 0.1 s is six frames
        // and not seven. Zero or less runs none.
        for (float t = 0.f; t < seconds - 1e-6f; t += step) loop->Tick(step);
    }

    // Puts the weapon over a table point and strikes straight down.
    void StrikeAt(float x, float z) {
        Engine::Vector3 p = carrier->Position();
        carrier->SetPosition({x, p.y, z});
        // Attack looks for its target at once, without a frame in between, so the physics world
        // must be told of the move first.
        Engine::Physics::SyncTransforms();
        reactor->Attack();
    }

    // Returns a copy, which later signals and ClearEvents do not change.
    std::vector<std::string> Events() const { return events; }
    int Count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }
    void ClearEvents() { events.clear(); }

    // Members are destroyed in reverse order of declaration, so the loop is declared ahead of what
    // is built on it.
    std::unique_ptr<Engine::EngineLoop> loop;
    std::unique_ptr<Engine::PhysicsSystem> physics;
    Engine::SignalBus bus;
    Common::PlayerProfile profile;
    std::shared_ptr<const Gameplay::LevelsSequence> sequence;
    std::shared_ptr<Gameplay::GameplayReactor::Settings> settings;
    std::unique_ptr<Gameplay::LevelGenerator> generator;
    std::unique_ptr<Gameplay::GameplayReactor> reactor;
    std::unique_ptr<Engine::Container> container;
    std::vector<std::string> events;

    // These point at objects owned by the scene, are set in SetUp, and are good only while the
    // loop exists.
    Engine::Transform* gameplay = nullptr;
    Engine::Transform* carrier = nullptr;
    Engine::Transform* weapon = nullptr;
    Engine::Transform* knifeHolder = nullptr;
    Engine::Transform* hammerHolder = nullptr;
    Engine::Transform* hammerPivot = nullptr;
    Engine::Transform* aimHolder = nullptr;

private:
    void DeclareSignals() {
        Gameplay::Signals::DeclareAll(bus);
        Common::Signals::DeclareAll(bus);
    }

    template <class T>
    void RecordAs(const char* name) {
        // Only the pointer to the name is kept, so it must outlive the subscription, as a string
        // literal does. The signal's content is dropped, and tests that need it subscribe on their
        // own.
        _subscriptions.push_back(bus.Subscribe<T>([this, name](const T&) { events.emplace_back(name); }));
    }

    void Record() {
        using namespace Gameplay;
        // A signal type that is not in this list never shows up in Events, so exact comparisons of
        // the event list speak only about these.
        RecordAs<Signals::Hit>("Hit");
        RecordAs<Signals::Miss>("Miss");
        RecordAs<Signals::Interacted>("Interacted");
        RecordAs<Signals::Lost>("Lost");
        RecordAs<Signals::Win>("Win");
        RecordAs<Signals::BloodHit>("BloodHit");
        RecordAs<Signals::NailInteracted>("NailInteracted");
        RecordAs<Signals::HandInteracted>("HandInteracted");
        RecordAs<Signals::TableInteracted>("TableInteracted");
        RecordAs<Signals::FoodInteracted>("FoodInteracted");
        RecordAs<Signals::LightbulbDestroyed>("LightbulbDestroyed");
        RecordAs<Signals::SharpAttacking>("SharpAttacking");
        RecordAs<Common::Signals::Playing>("Playing");
    }

    // Declared after the bus and the event list, so the subscriptions, whose handlers write to
    // that list, are destroyed before both.
    std::vector<Engine::Rx::Disposable> _subscriptions;
    std::filesystem::path _dataFolder;
};
