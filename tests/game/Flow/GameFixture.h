#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Base/DeviceInfoProvider.h"
#include "Common/PlayerProfile.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/Interaction/HandPart.h"
#include "Gameplay/Interaction/Table.h"
#include "Gameplay/LevelGenerator.h"
#include "Integration/ApplicationQuitReactor.h"
#include "Starting/GameTypes.h"
#include "States/GameStateMachine.h"
#include "UserConsent/UserConsentManager.h"
#include "core/Application.h"
#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/Input.h"
#include "core/KeyValueStore.h"
#include "core/Random.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/UserDataFolder.h"
#include "di/SceneContext.h"
#include "gui/CanvasGroup.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "host/EngineHost.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "services/AdNetwork.h"
#include "services/AppAnalytics.h"
#include "services/Attribution.h"
#include "services/LocalAdNetwork.h"
#include "support/ProcessState.h"
#include "tasks/TaskScheduler.h"
#include "tween/Tweens.h"

// The real game: the one scene with its real assets, on the real backends with SDL's offscreen
// driver, driven only by pointer events at screen positions and a manual clock. Every launch is a
// new process as far as the game can tell; the data folder stays between launches of one test.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.f / 60.f;
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    // Headless runs the same game on the Null renderer (no screenshots).
    explicit GameFixture(bool headless = false) : _headless(headless) {}

    static std::filesystem::path DataFolder() {
        return std::filesystem::temp_directory_path() /
               ("game-flow-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void SetUp() override {
        std::filesystem::remove_all(DataFolder());
        Engine::SetUserDataFolder(DataFolder().string());
        ForgetProcess();
    }

    void TearDown() override {
        Quit();
        Engine::SetUserDataFolder("");
        std::filesystem::remove_all(DataFolder());
    }

    // What a previous run left in the store, written before the launch that reads it.
    Common::PlayerProfile StoredProfile() { return Common::PlayerProfile(); }
    void StoreConsent() {
        auto& store = Engine::KeyValueStore::Instance();
        store.SetInt(UserConsentManager::ConsentKey, 1);
        store.Save();
    }

    // The local ad network's next rewarded loads on every later launch, in place of its fill rate.
    void ScriptRewardedLoads(std::vector<bool> filled) { _rewardedLoads = std::move(filled); }

    // A start of the game on the data folder as it stands.
    void Launch() {
        ForgetProcess();
        if (!_rewardedLoads.empty()) AdNetwork().ScriptLoads(Engine::AdFormat::Rewarded, _rewardedLoads);
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        });
        Engine::Application::SetConfigurationLocalesProvider([] {
            return std::vector<Engine::LocaleInfo>{{"en", "US"}};
        });
        Engine::Random::InitState(20270101u);
        Starting::RegisterGameTypes();
        Engine::HostSettings settings;
        settings.headless = _headless;
        settings.window.width = int(windowSize.x);
        settings.window.height = int(windowSize.y);
        settings.window.framePacing = false;
        settings.sound = false;
        host = std::make_unique<Engine::EngineHost>(settings);
        host->LoadScene("scenes/Game.json");
        Step();
    }

    // Consent stored, launched, on the main menu as soon as it takes taps.
    void LaunchToMenu() {
        StoreConsent();
        Launch();
        ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 5.f)) << "the main menu never came";
    }

    void Quit() {
        if (!host) return;
        Engine::Application::RaiseQuitting();
        host.reset();
        ForgetProcess();
    }

    void Relaunch() {
        Quit();
        Launch();
    }

    Engine::Scene& scene() const { return host->Loop().GetScene(); }

    void Step(float seconds = Frame) { host->Loop().Tick(seconds); }
    void Run(float seconds) {
        const int frames = int(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) Step();
    }
    // Frames until the condition holds; false when it did not within the time. An interstitial
    // that opens meanwhile is closed as a player would (its first one in a test photographed).
    template <class F>
    bool RunUntil(F condition, float seconds) {
        for (float t = 0.f; t < seconds; t += Frame) {
            if (condition()) return true;
            if (InterstitialShown()) {
                if (interstitialsClosed++ == 0)
                    Shot(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "_interstitial");
                DismissInterstitial();
            }
            Step();
        }
        return condition();
    }

    Engine::GameObject* FindObject(const std::string& name) const {
        for (Engine::GameObject* root : scene().RootObjects()) {
            if (root->Name() == name) return root;
            if (Engine::Transform* t = root->GetTransform().RecursiveFindChild(name))
                return &t->GetGameObject();
        }
        return nullptr;
    }
    Engine::GameObject& Find(const std::string& name) const {
        Engine::GameObject* found = FindObject(name);
        if (!found) throw std::runtime_error("no object named " + name);
        return *found;
    }
    Engine::GameObject& Find(const std::string& parent, const std::string& name) const {
        Engine::Transform* t = Find(parent).GetTransform().RecursiveFindChild(name);
        if (!t) throw std::runtime_error("no object named " + name + " under " + parent);
        return t->GetGameObject();
    }

    Engine::Vector2 CentreOf(Engine::GameObject& object) {
        Engine::UISystem::Current()->Layout();
        return object.GetRectTransform()->WorldRect().Center();
    }
    // A finger's press and release at a screen position (pixels from the bottom left).
    void TapAt(Engine::Vector2 at) {
        Engine::Input::PushDown(0, at);
        Step();
        Engine::Input::PushUp(0, at);
        Step();
    }
    void Tap(Engine::GameObject& object) { TapAt(CentreOf(object)); }
    void Tap(const std::string& name) {
        DismissInterstitial();
        Tap(Find(name));
    }
    void Tap(const std::string& parent, const std::string& name) {
        if (parent != "Interstitial") DismissInterstitial();
        Tap(Find(parent, name));
    }
    // From level 2 on an interstitial may open on entering the menu or the win screen, depending
    // on the network's fill; a player closes it before anything else.
    void DismissInterstitial() {
        if (!InterstitialShown()) return;
        Tap(Find("Interstitial", "Close"));
        EXPECT_FALSE(InterstitialShown()) << "the interstitial did not close";
    }

    void Shot(const std::string& name) {
        if (_headless) return;
        std::filesystem::create_directories(SCREENSHOT_DIR);
        Step();
        Engine::Screenshot::Save(host->GetRenderer(), std::string(SCREENSHOT_DIR) + "/" + name + ".png");
    }

    template <class T>
    T& Resolve() const {
        return host->Context()->GetContainer().Resolve<T>();
    }
    template <class TState>
    bool InState() const {
        return dynamic_cast<TState*>(Resolve<States::GameStateMachine>().Current()) != nullptr;
    }
    Engine::LocalAdNetwork& AdNetwork() const {
        return dynamic_cast<Engine::LocalAdNetwork&>(Engine::AdNetwork::Service());
    }

    bool InterstitialShown() const {
        const auto& showing = AdNetwork().Showing();
        return showing && showing->format == Engine::AdFormat::Interstitial;
    }
    bool RewardedShown() const {
        const auto& showing = AdNetwork().Showing();
        return showing && showing->format == Engine::AdFormat::Rewarded;
    }

    // A screen is on when it has faded in and takes taps, off when it has faded out.
    bool IsShown(const std::string& screen) const {
        const auto* group = Find(screen).GetComponent<Engine::CanvasGroup>();
        return group && group->Alpha() > 0.99f && group->BlocksRaycasts();
    }
    bool IsHidden(const std::string& screen) const {
        const auto* group = Find(screen).GetComponent<Engine::CanvasGroup>();
        return group && group->Alpha() < 0.01f && !group->BlocksRaycasts();
    }
    bool MenuTakesTaps() const { return IsShown("MainMenu") && IsHidden("LoadingScreen"); }
    std::string TextOf(const std::string& parent, const std::string& name) const {
        const auto* text = Find(parent, name).GetComponent<Engine::UI::Text>();
        return text ? text->GetText() : std::string();
    }

    enum class Target { Nothing, Table, Hand, Other };
    // What a strike straight down from the weapon would land on now, cast as the gameplay reactor
    // casts it.
    Target StrikeTarget() const {
        const Engine::Transform& weapon = Find("WeaponCarrier", "Weapon").GetTransform();
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(weapon.Position(), weapon.TransformDirection({0.f, -1.f, 0.f}), hit,
                                      Gameplay::GameplayReactor::AttackDistance) ||
            !hit.transform)
            return Target::Nothing;
        Engine::GameObject& struck = hit.transform->GetGameObject();
        if (struck.GetComponent<Gameplay::Interaction::Table>()) return Target::Table;
        if (struck.GetComponent<Gameplay::Interaction::HandPart>()) return Target::Hand;
        return Target::Other;
    }
    // A free spot of the play area: below the heads-up display, above the banner.
    Engine::Vector2 PlayArea() const {
        const Engine::Renderer& renderer = host->GetRenderer();
        return {renderer.Width() * 0.5f, renderer.Height() * 0.45f};
    }
    // Waits until the weapon travels over the target with no strike under way, then taps the play
    // area. False when it never came over the target in time.
    bool StrikeAt(Target target, float seconds = 10.f) {
        auto& reactor = Resolve<Gameplay::GameplayReactor>();
        if (!RunUntil([&] { return !reactor.AttackTween().IsActive() && StrikeTarget() == target; }, seconds))
            return false;
        TapAt(PlayArea());
        return true;
    }
    // Strikes the table until the level's hit goal is reached.
    void WinLevel() {
        auto& reactor = Resolve<Gameplay::GameplayReactor>();
        const int goal = Resolve<Gameplay::LevelGenerator>().HitCountGoal();
        while (reactor.HitCount() < goal) {
            const int before = reactor.HitCount();
            ASSERT_TRUE(StrikeAt(Target::Table)) << "the weapon never came over the table";
            ASSERT_TRUE(RunUntil([&] { return reactor.HitCount() > before; }, 2.f))
                << "a table strike did not count";
        }
    }
    void LoseLevel() {
        auto& reactor = Resolve<Gameplay::GameplayReactor>();
        const int goal = Resolve<Gameplay::LevelGenerator>().MissCountGoal();
        while (reactor.MissCount() < goal) {
            const int before = reactor.MissCount();
            ASSERT_TRUE(StrikeAt(Target::Hand)) << "the weapon never came over the hand";
            ASSERT_TRUE(RunUntil([&] { return reactor.MissCount() > before; }, 2.f))
                << "a hand strike did not count";
        }
    }

    std::unique_ptr<Engine::EngineHost> host;
    Engine::Vector2 windowSize{float(Width), float(Height)};  // of the next launch
    std::vector<std::string> openedLinks;
    int interstitialsClosed = 0;

private:
    // What a new process would not have: every process-wide service, cache and setting.
    static void ForgetProcess() { TestSupport::ResetProcessState(); }

    bool _headless;
    std::vector<bool> _rewardedLoads;
};
