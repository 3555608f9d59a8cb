#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Starting/GameTypes.h"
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
#include "host/EngineHost.h"
#include "render/Screenshot.h"
#include "tasks/TaskScheduler.h"
#include "tween/Tweens.h"
#include "ui/UISystem.h"

// The real game: the one scene with its real assets, on the real backends with SDL's offscreen
// driver, driven only by pointer events at screen positions and a manual clock.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.f / 60.f;

    static std::filesystem::path DataFolder() {
        return std::filesystem::temp_directory_path() /
               ("game-flow-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void SetUp() override {
        std::filesystem::remove_all(DataFolder());
        Engine::SetUserDataFolder(DataFolder().string());
        Engine::KeyValueStore::ResetInstance();
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            openedLinks.push_back(url);
            return true;
        });
        Launch();
    }

    void TearDown() override {
        Quit();
        Engine::Application::SetUrlOpener(nullptr);
        Engine::KeyValueStore::ResetInstance();
        Engine::SetUserDataFolder("");
        std::filesystem::remove_all(DataFolder());
    }

    // A start of the game on the data folder as it stands.
    void Launch() {
        Engine::Time::Reset();
        Engine::Random::InitState(20270101u);
        Starting::RegisterGameTypes();
        Engine::HostSettings settings;
        settings.window.width = 540;
        settings.window.height = 960;
        settings.window.framePacing = false;
        settings.sound = false;
        host = std::make_unique<Engine::EngineHost>(settings);
        host->LoadScene("scenes/Game.json");
        Run(0.1f);
    }

    void Quit() {
        if (!host) return;
        Engine::Application::RaiseQuitting();
        host.reset();
        Engine::Tweens::KillAll();
        Engine::TaskScheduler::Instance().Reset();
        Engine::KeyValueStore::ResetInstance();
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
    // Frames until the condition holds; false when it did not within the time.
    template <class F>
    bool RunUntil(F condition, float seconds) {
        for (float t = 0.f; t < seconds; t += Frame) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    Engine::GameObject* FindObject(const std::string& name) const {
        for (Engine::GameObject* root : scene().RootObjects()) {
            if (root->Name() == name) return root;
            if (Engine::Transform* t = root->GetTransform().RecursiveFindChild(name)) return &t->GetGameObject();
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
    void Tap(const std::string& name) { Tap(Find(name)); }
    void Tap(const std::string& parent, const std::string& name) { Tap(Find(parent, name)); }

    void Shot(const std::string& name) {
        std::filesystem::create_directories(SCREENSHOT_DIR);
        Step();
        Engine::Screenshot::Save(host->GetRenderer(), std::string(SCREENSHOT_DIR) + "/" + name + ".png");
    }

    std::unique_ptr<Engine::EngineHost> host;
    std::vector<std::string> openedLinks;
};
