/*
 * Loads a small scene through SceneContext and checks that the installer component in it binds
 * what the integrations need, and that a missing settings asset stops the load. The scene is JSON
 * text made in memory, and its component types have to be registered before Load. The bus and its
 * two signals come from a separate installer, which is added to the context before the scene is
 * loaded.
 */
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "Common/Signals.h"
#include "Integration/ApplicationQuitReactor.h"
#include "Integration/IntegrationComponents.h"
#include "Integration/IntegrationsInitializer.h"
#include "core/Application.h"
#include "core/AssetError.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "di/Container.h"
#include "di/Installer.h"
#include "di/SceneContext.h"
#include "di/SignalBus.h"
#include "support/ProcessState.h"

namespace {

// What the composition root adds beside the scene's integrations installer, for these tests.
struct BusInstaller final : Engine::Installer {
    // The bus is installed first, since the signals are declared on it through the container.
    void InstallBindings(Engine::Container& c) override {
        Engine::SignalBusInstaller::Install(c);
        c.DeclareSignal<Common::Signals::Paused>();
        c.DeclareSignal<Common::Signals::Quiting>();
    }
};

// The asset path is pasted into the JSON text before parsing, so it must hold no quote or
// backslash. The last argument only names the scene; the objects come from the text.
std::shared_ptr<Engine::Prefab> SceneWith(const std::string& analyticsSettings) {
    return Engine::Prefab::Parse(nlohmann::json::parse(R"({"objects": [
      {"id": "reactors", "name": "ApplicationReactors",
       "components": [{"type": "ApplicationPauseReactor"}, {"type": "ApplicationQuitReactor"}]},
      {"id": "context", "name": "SceneContext", "components": [
         {"type": "IntegrationsInstaller", "_adSettings": {"asset": "ads/AdSettings.json"},
          "_analyticsSettings": {"asset": ")" + analyticsSettings +
                                                       R"("}}]}
    ]})"),
                                 "scenes/Test.json");
}

class IntegrationsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetProcessState();
        // An asset cached by another test would hide whether this scene can load its own.
        Engine::Resources::ClearCache();
        Integration::IntegrationComponents::Register();
        context.AddInstaller(installer);
    }
    void TearDown() override {
        TestSupport::ResetProcessState();
        Engine::Resources::ClearCache();
    }

    // Destruction runs in reverse, so the context goes before the installer and the scene it was
    // given.
    Engine::Scene scene;
    BusInstaller installer;
    Engine::SceneContext context{scene};
};

TEST_F(IntegrationsSceneTest, TheSceneInstallerBindsTheIntegrationsWithTheShippedSettings) {
    context.Load(*SceneWith("analytics/AnalyticsSettings.json"));
    Engine::Container& container = context.GetContainer();
    EXPECT_NO_THROW(container.Resolve<IntegrationsInitializer>());

    auto& bus = container.Resolve<Engine::SignalBus>();
    std::vector<std::string> seen;
    auto a = bus.Subscribe<Common::Signals::Paused>(
        [&](const Common::Signals::Paused& s) { seen.push_back(s.PauseStatus ? "paused" : "resumed"); });
    auto b = bus.Subscribe<Common::Signals::Quiting>([&] { seen.push_back("quiting"); });
    // The test never calls Construct: the reactors got the bus from the container while the scene
    // was loading.
    Engine::Application::RaisePause(true);
    Engine::Application::RaisePause(false);
    Engine::Application::RaiseQuitting();
    EXPECT_EQ(seen, (std::vector<std::string>{"paused", "resumed", "quiting"}));
}

TEST_F(IntegrationsSceneTest, AMissingSettingsAssetIsAnErrorNamingTheField) {
    try {
        context.Load(*SceneWith("analytics/Missing.json"));
        FAIL() << "the scene must not load";
    } catch (const Engine::AssetError& e) {
        // The message has to name the JSON field, which tells the two settings assets of the
        // installer apart.
        EXPECT_NE(std::string(e.what()).find("_analyticsSettings"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene.ObjectCount(), 0u) << "nothing of the file is left";
}

}  // namespace
