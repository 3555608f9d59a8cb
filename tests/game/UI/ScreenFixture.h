/*
 * Loads real screen templates into a small scene, feeds them pointer input frame by frame and
 * records the messages they put on the bus. A test prepares its skins and extra bindings, then
 * calls Load, which builds the scene, runs InstallBindings through the scene context and starts
 * the recording. After that Tap, Press and Release queue input and tick the loop once, and the
 * test looks at `fired` or at the objects it gets from Find. The bus and profile pointers are
 * valid only between Load and TearDown.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Gameplay/Signals.h"
#include "Skins/Commands.h"
#include "Skins/Signals.h"
#include "Skins/Skin.h"
#include "Skins/SkinsSequence.h"
#include "UI/AttackReaction.h"
#include "UI/ScreenComponents.h"
#include "UI/ShopSkinCell.h"
#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/Input.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Random.h"
#include "core/RectTransform.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "core/UserDataFolder.h"
#include "di/Container.h"
#include "di/Installer.h"
#include "di/SceneContext.h"
#include "gui/UISystem.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "rx/CompositeDisposable.h"
#include "rx/LifetimeSystem.h"
#include "support/ProcessState.h"
#include "tasks/TaskSystem.h"
#include "tween/TweenSystem.h"
#include "tween/Tweens.h"

namespace ScreenTests {

// Names the pool type for the factory binding: pooled AttackReaction components, each handed out
// with one Settings argument.
class AttackReactionPool
    : public Engine::PoolableMemoryPool<UI::AttackReaction, UI::AttackReaction::Settings> {};

// Everything a screen fires, by name, in order.
struct Fired {
    // Each recorded message adds a name, but only some add a placement or a value, so the three
    // lists do not share indexes: Play followed by EnableSounds(true) gives two names and one
    // value.
    std::vector<std::string> names;
    std::vector<std::string> placements;
    std::vector<bool> values;
    // Matches whole names. Skin messages carry the index in theirs, so ask for "ApplySkin2" and
    // not "ApplySkin".
    int Count(const std::string& name) const { return int(std::count(names.begin(), names.end(), name)); }
};

// The real screen templates of assets/ui in a scene of their own: a 1080 x 1920 canvas on a
// 1080 x 1920 screen (one canvas unit is one pixel), the container wiring the game's composition
// root gives them, a manual clock, and pointers pushed through the engine's input queue.
class ScreenFixture : public testing::Test, public Engine::Installer {
protected:
    // Builds the loop and its systems but no screens; those come with Load. The default ease and
    // the seed are set after the process reset, so they hold whatever the reset puts back.
    void SetUp() override {
        TestSupport::ResetProcessState();
        Engine::Tweens::SetDefaultEase(Engine::Ease::OutQuad);
        Engine::Random::InitState(12345);
        _dir = std::filesystem::temp_directory_path() /
               ("screens-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        Engine::SetUserDataFolder(_dir.string());
        // The templates name their components by type in JSON, so the types have to be registered
        // before Load parses one.
        UI::ScreenComponents::Register();

        loop = std::make_unique<Engine::EngineLoop>(scene);
        ui.SetScreenSize({1080.f, 1920.f});
        loop->AddSystem(ui, Engine::UISystem::Order);
        Engine::TweenSystem::Install(*loop);
        Engine::Rx::LifetimeSystem::Install(*loop);
    }

    // Takes things down in the order of their dependence: handlers before the bus they listen to,
    // the container before the scene, and the systems out of the loop while the loop still exists.
    void TearDown() override {
        subscriptions.Dispose();
        // Destroys the container, so `bus` and `profile` dangle from here on.
        context.reset();
        scene.Clear();
        Engine::TweenSystem::Uninstall(*loop);
        Engine::Rx::LifetimeSystem::Uninstall(*loop);
        loop.reset();
        TestSupport::ResetProcessState();
        Engine::SetUserDataFolder("");
        std::filesystem::remove_all(_dir);
    }

    // --- the composition root's share that the screens rely on -----------------------------------

    void InstallBindings(Engine::Container& container) override {
        // The bus comes first because DeclareRecords resolves it further down.
        Engine::SignalBusInstaller::Install(container);
        container.BindInterfacesAndSelfTo<Common::PlayerProfile>().AsSingle();
        container.BindInstance(skins);
        container.BindFactory<UI::ShopSkinCell::Factory>().FromComponentInNewPrefab(
            Engine::Prefab::Load("ui/ShopSkinCell.json"));
        container.BindFactory<UI::AttackReaction::Factory>().FromPoolableMemoryPool<AttackReactionPool>(
            [](Engine::MemoryPoolBuilder<AttackReactionPool>& pool) {
                // Ten reactions are made up front under a group object of their own, so the first
                // ones a screen asks for come from the pool.
                pool.WithInitialSize(10)
                    .FromComponentInNewPrefab(Engine::Prefab::Load("ui/AttackReaction.json"))
                    .UnderTransformGroup("AttackReactions");
            });
        DeclareRecords(container);
        // Runs last, so a test's own bindings can already resolve the bus with its messages
        // declared.
        extraBindings(container);
    }

    // Resolves the bus from the container because this runs inside Load, when the `bus` member is
    // still null.
    static void DeclareRecords(Engine::Container& c) {
        auto& bus = c.Resolve<Engine::SignalBus>();
        Common::Commands::DeclareAll(bus);
        Skins::Commands::DeclareAll(bus);
        Gameplay::Signals::DeclareAll(bus);
        Common::Signals::DeclareAll(bus);
        Skins::Signals::DeclareAll(bus);
    }

    // Loads the canvas with these screens (assets/ui/<name>.json), bottom to top, and any extra
    // objects (their parent defaults to the canvas).
    void Load(const std::vector<std::string>& screens, nlohmann::json extra = nlohmann::json::array()) {
        using nlohmann::json;
        json objects = json::array();
        // The canvas and the event system take indexes 0 and 1; the insertion of "below" objects
        // further down counts on that.
        objects.push_back({{"id", "gameCanvas"},
                           {"name", "GameCanvas"},
                           {"rect", json::object()},
                           {"components", json::array({{{"type", "Canvas"}}})}});
        objects.push_back({{"id", "eventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}});
        json bound = json::array();
        for (const std::string& name : screens) {
            // An extra object can name this id as its parent to sit inside a screen, for example
            // "screenShopMenu". Listing a screen twice would give two objects the same id.
            std::string id = "screen" + name;
            objects.push_back({{"id", id}, {"parent", "gameCanvas"}, {"prefab", "ui/" + name + ".json"}});
            // Handed to the container by type, as the game scene does.
            for (const char* type : {"SettingsButton", "SettingsPopup", "SkinOwnedMenu", "SkinUnlockingMenu"})
                if (name == type) bound.push_back({{"ref", id}, {"component", type}});
        }
        // Extra objects marked "below" go under the screens.
        for (json& o : extra) {
            // The JSON was taken by value, so the parent filled in here does not reach the
            // caller's copy.
            if (!o.contains("parent")) o["parent"] = "gameCanvas";
            if (o.value("below", false)) {
                // The mark only steers this loop and is removed before the object goes to the
                // prefab parser.
                o.erase("below");
                // Index 2 is the first place after the canvas and the event system. Each object
                // goes in at that same place, so of two marked ones the later lies lower: A, then
                // B, ends as B, A, screens.
                objects.insert(objects.begin() + 2, o);
            } else {
                objects.push_back(o);
            }
        }
        // The binding object is added only when at least one of the four screens above is loaded,
        // and it follows the objects it refers to.
        if (!bound.empty())
            objects.push_back(
                {{"id", "bindings"},
                 {"components", json::array({{{"type", "SceneBinding"}, {"_components", bound}}})}});
        auto data = Engine::Prefab::Parse({{"objects", objects}}, "screens test");
        context = std::make_unique<Engine::SceneContext>(scene);
        context->AddInstaller(*this);
        context->Load(*data);
        // Plain pointers to objects that the container owns, resolved once so that tests can use
        // them directly.
        bus = &context->GetContainer().Resolve<Engine::SignalBus>();
        profile = &context->GetContainer().Resolve<Common::PlayerProfile>();
        // Needs `bus`, so it follows the lines above. Messages fired while the context loads are
        // not recorded, but those of the first frame below are.
        RecordCommands();
        Frame();
    }

    // The availability reactor's part: every check is answered at once with `adAvailable`.
    void AnswerAvailability() {
        // The flag is read at each check and not at the subscription, so a test can change it in
        // between. Call this after Load, which sets `bus`; a check fired in Load's first frame
        // stays unanswered.
        bus->GetStream<Common::Commands::CheckRewardedAdAvailability>()
            .Subscribe([this] { bus->Fire(Common::Signals::RewardedAdAvailable(adAvailable)); })
            .AddTo(subscriptions);
    }

    void RecordCommands() {
        using C = Common::Commands;
        // Makes a handler that records one fixed name. The handler keeps the bare pointer, so pass
        // only string literals, which live as long as the program.
        auto name = [this](const char* n) { return [this, n] { fired.names.push_back(n); }; };
        auto& s = subscriptions;
        bus->GetStream<C::Play>().Subscribe(name("Play")).AddTo(s);
        bus->GetStream<C::Shop>().Subscribe(name("Shop")).AddTo(s);
        bus->GetStream<C::Attack>().Subscribe(name("Attack")).AddTo(s);
        bus->GetStream<C::Continue>().Subscribe(name("Continue")).AddTo(s);
        bus->GetStream<C::Restart>().Subscribe(name("Restart")).AddTo(s);
        bus->GetStream<C::Escape>().Subscribe(name("Escape")).AddTo(s);
        bus->GetStream<C::Pause>().Subscribe(name("Pause")).AddTo(s);
        bus->GetStream<C::Resume>().Subscribe(name("Resume")).AddTo(s);
        bus->GetStream<C::Settings>().Subscribe(name("Settings")).AddTo(s);
        bus->GetStream<C::PrivacyPolicy>().Subscribe(name("PrivacyPolicy")).AddTo(s);
        bus->GetStream<C::OwnSelectedSkin>().Subscribe(name("OwnSelectedSkin")).AddTo(s);
        bus->GetStream<C::CheckRewardedAdAvailability>()
            .Subscribe(name("CheckRewardedAdAvailability"))
            .AddTo(s);
        bus->GetStream<C::RequestSelectedSkin>()
            .Subscribe([this](const C::RequestSelectedSkin& c) {
                fired.names.push_back("RequestSelectedSkin");
                fired.placements.push_back(c.Placement());
            })
            .AddTo(s);
        bus->GetStream<C::RequestRandomSkin>()
            .Subscribe([this](const C::RequestRandomSkin& c) {
                fired.names.push_back("RequestRandomSkin");
                fired.placements.push_back(c.Placement());
            })
            .AddTo(s);
        bus->GetStream<C::EnableSounds>()
            .Subscribe([this](const C::EnableSounds& c) {
                fired.names.push_back("EnableSounds");
                fired.values.push_back(c.Value());
            })
            .AddTo(s);
        bus->GetStream<C::EnableVibration>()
            .Subscribe([this](const C::EnableVibration& c) {
                fired.names.push_back("EnableVibration");
                fired.values.push_back(c.Value());
            })
            .AddTo(s);
        bus->GetStream<Skins::Commands::ApplySkin>()
            .Subscribe([this](const Skins::Commands::ApplySkin& c) {
                // A command without a skin is recorded as "ApplySkin-1", which keeps it apart from
                // every real index.
                fired.names.push_back("ApplySkin" + std::to_string(c.Skin() ? c.Skin()->Index : -1));
            })
            .AddTo(s);
        bus->GetStream<Skins::Signals::SkinSelected>()
            .Subscribe([this](const Skins::Signals::SkinSelected& c) {
                fired.names.push_back("SkinSelected" + std::to_string(c.Skin()->Index));
            })
            .AddTo(s);
    }

    // --- test skins ------------------------------------------------------------------------------

    static std::shared_ptr<Engine::Sprite> Picture(Engine::Color color) {
        // Makes a plain 4 x 4 picture, so a skin needs no image file.
        auto texture = std::make_shared<Engine::Texture>(4, 4);
        for (int i = 0; i < 16; ++i) {
            // Four bytes make a pixel, so pixel 5 starts at byte 20. The casts cut off the
            // fraction, 0.5 * 255 = 127.5 becoming 127, and do not clamp, so channels must lie
            // between 0 and 1. The colour's own alpha is ignored and the pixel is opaque.
            std::uint8_t* p = &texture->MutablePixels()[std::size_t(i) * 4];
            p[0] = std::uint8_t(color.r * 255);
            p[1] = std::uint8_t(color.g * 255);
            p[2] = std::uint8_t(color.b * 255);
            p[3] = 255;
        }
        texture->Apply();
        return Engine::Sprite::Create(texture);
    }

    // Skins 1 to count; skin 1 is owned from the first start.
    void MakeSkins(int count) {
        // Cleared first, so a second call replaces the skins instead of adding duplicates of their
        // indexes.
        skins.Skins.clear();
        for (int i = 1; i <= count; ++i) {
            auto skin = std::make_shared<Skins::Skin>();
            skin->Name = "Skin_" + std::to_string(i);
            skin->Index = i;
            // The icon and the silhouette get different colours and separate sprites, so a test
            // can tell which of the two a cell shows.
            skin->Icon = Picture({0.9f, 0.5f, 0.1f, 1.f});
            skin->Silhouette = Picture({0.1f, 0.1f, 0.1f, 1.f});
            skins.Skins.push_back(skin);
        }
    }

    // --- the clock and the pointer ---------------------------------------------------------------

    void Frame(float seconds = 1.f / 60.f) { loop->Tick(seconds); }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Run(float seconds) {
        // Rounds to the nearest whole frame, so a product just under a whole number does not lose
        // one: 0.5 s gives int(30.5) = 30 frames. Less than half a frame, such as 0.005 s, gives
        // int(0.8) = 0 and runs nothing.
        const int frames = int(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }

    // The layout is brought up to date first, since the object may have moved or been shown after
    // the last frame. The result serves as a pointer position because a canvas unit equals a pixel
    // here; the object must have a RectTransform.
    Engine::Vector2 CentreOf(Engine::GameObject& object) {
        ui.Layout();
        return object.GetRectTransform()->WorldRect().Center();
    }
    // The event only waits in the queue until the frame that follows delivers it. The pointer
    // stays down until Release is called with the same number.
    void Press(Engine::GameObject& object, int pointer = 0) {
        Engine::Input::PushDown(pointer, CentreOf(object));
        Frame();
    }
    // The centre is worked out anew, so naming another object than the pressed one lets the
    // pointer go over that one instead.
    void Release(Engine::GameObject& object, int pointer = 0) {
        Engine::Input::PushUp(pointer, CentreOf(object));
        Frame();
    }
    // A press and a release in one frame, on the object's centre.
    void Tap(Engine::GameObject& object, int pointer = 0) {
        // Taken once for both events, so the press and the release land on the same point.
        const Engine::Vector2 at = CentreOf(object);
        Engine::Input::PushDown(pointer, at);
        Engine::Input::PushUp(pointer, at);
        Frame();
    }

    // Goes through the roots in order and returns the first match, so a name that occurs twice
    // needs one of the forms with a parent. A missing name throws and so fails the test with that
    // name in the message.
    Engine::GameObject& Find(const std::string& name) {
        for (Engine::GameObject* root : scene.RootObjects()) {
            if (root->Name() == name) return *root;
            if (Engine::Transform* t = root->GetTransform().RecursiveFindChild(name))
                return t->GetGameObject();
        }
        throw std::runtime_error("no object named " + name);
    }
    // A child by name under a named object (names repeat across screens: "Label", "Icon").
    Engine::GameObject& Find(const std::string& parent, const std::string& name) {
        Engine::Transform* t = Find(parent).GetTransform().RecursiveFindChild(name);
        if (!t) throw std::runtime_error("no object named " + name + " under " + parent);
        return t->GetGameObject();
    }
    // Searches in two steps, b under a and then c under that b. The first b found decides: if c is
    // not below it, the call throws without trying another b.
    Engine::GameObject& Find(const std::string& a, const std::string& b, const std::string& c) {
        Engine::Transform* t = Find(a, b).GetTransform().RecursiveFindChild(c);
        if (!t) throw std::runtime_error("no object named " + c + " under " + a + "/" + b);
        return t->GetGameObject();
    }
    // Returns a single match, so it suits types that occur once in the scene; a missing one throws
    // with the type's name.
    template <class T>
    T& Get() {
        T* found = scene.FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("no " + Engine::ShortTypeName(typeid(T)));
        return *found;
    }

    // Declared before the loop and the context, which are built on it, so it is destroyed after
    // both.
    Engine::Scene scene;
    Engine::UISystem ui;
    std::unique_ptr<Engine::EngineLoop> loop;
    std::unique_ptr<Engine::SceneContext> context;
    Engine::SignalBus* bus = nullptr;
    Common::PlayerProfile* profile = nullptr;
    // InstallBindings binds this sequence during Load, so fill it with MakeSkins beforehand.
    Skins::SkinsSequence skins;
    bool adAvailable = false;
    Fired fired;
    Engine::Rx::CompositeDisposable subscriptions;
    // Set it before Load to add bindings. The default does nothing, because calling an empty
    // std::function would throw.
    std::function<void(Engine::Container&)> extraBindings = [](Engine::Container&) {};

private:
    std::filesystem::path _dir;
};

}  // namespace ScreenTests
