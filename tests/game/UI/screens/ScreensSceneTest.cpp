/*
 * Loads the combined UI scene and checks how the screens work together: which ones the container
 * can resolve, and which one takes a tap when several lie over each other. SetUp builds the scene
 * context by hand, with the fixture as its installer, and the tests then fire signals or show
 * screens and read the recorded commands. A last test loads two small buttons of its own to
 * compare an animation curve with a named ease.
 */
#include "AdsWiring.h"
#include "ScreenFixture.h"
#include "UI/ButtonAnimator.h"
#include "UI/Layers/GameOverMenu.h"
#include "UI/Layers/Hud.h"
#include "UI/Layers/MainMenu.h"
#include "UI/Layers/SettingsPopup.h"
#include "UI/Layers/ShopMenu.h"
#include "UI/Layers/SkinOwnedMenu.h"
#include "UI/Layers/SkinUnlockingMenu.h"
#include "UI/SettingsButton.h"

using namespace ScreenTests;
using nlohmann::json;

namespace {

// The whole UI as the game scene includes it: every screen in its drawing order.
class ScreensSceneTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Engine::TaskSystem::Install(*loop);
        StartLocalAdNetwork(5);
        MakeSkins(12);
        // Assigned before the context loads, since the installer must have these bindings when the
        // container is filled. The ads manager is bound beside the Settings command because the
        // whole scene is loaded here.
        extraBindings = [](Engine::Container& c) {
            BindAdsManager(c);
            c.BindSignal<Common::Commands::Settings>()
                .ToMethod<UI::Layers::SettingsPopup>(&UI::Layers::SettingsPopup::Show)
                .FromResolve();
        };
        context = std::make_unique<Engine::SceneContext>(scene);
        context->AddInstaller(*this);
        context->Load("ui/Screens.json");
        // The bus comes from the container of the loaded context and is set before recording
        // starts, so the commands are recorded from the bus the screens use.
        bus = &context->GetContainer().Resolve<Engine::SignalBus>();
        RecordCommands();
        Frame();
    }
    void TearDown() override {
        // The task system was installed on the fixture's loop, so it is removed before the base
        // class tears down; the ad network stops last.
        Engine::TaskSystem::Uninstall(*loop);
        ScreenFixture::TearDown();
        StopLocalAdNetwork();
    }
};

TEST_F(ScreensSceneTest, EveryScreenLoadsAndTheBoundOnesReachTheContainer) {
    auto& c = context->GetContainer();
    EXPECT_NO_THROW(c.Resolve<UI::Layers::MainMenu>());
    EXPECT_NO_THROW(c.Resolve<UI::Layers::Hud>());
    EXPECT_NO_THROW(c.Resolve<UI::Layers::SettingsPopup>());
    EXPECT_NO_THROW(c.Resolve<UI::SettingsButton>());
    EXPECT_NO_THROW(c.Resolve<UI::Layers::GameOverMenu>());
    EXPECT_NO_THROW(c.Resolve<UI::Layers::ShopMenu>());
    EXPECT_NO_THROW(c.Resolve<UI::Layers::SkinOwnedMenu>());
    EXPECT_NO_THROW(c.Resolve<UI::Layers::SkinUnlockingMenu>());
    // Twelve is the number of cells on the shop's page, which stays the same with fewer or more
    // skins.
    EXPECT_EQ(scene.FindObjectsOfType<UI::ShopSkinCell>(true).size(), 12u);
}

TEST_F(ScreensSceneTest, TheLoadingScreenCoversEverythingUntilItHidesThenThePlayAreaStrikes) {
    Tap(Find("SettingsButton", "Gear"));
    Engine::Input::PushDown(0, {540, 700});
    Frame();
    Engine::Input::PushUp(0, {540, 700});
    Frame();
    EXPECT_TRUE(fired.names.empty()) << "the loading screen takes every tap";

    bus->Fire<Common::Signals::LoadingComplete>();
    Run(1.1f);
    // The same point that gave nothing above now strikes, which shows that the loading screen was
    // what took the press.
    Engine::Input::PushDown(0, {540, 700});
    Frame();
    Engine::Input::PushUp(0, {540, 700});
    Frame();
    EXPECT_EQ(fired.names, (std::vector<std::string>{"Attack"})) << "no hidden screen blocks the play area";

    // The menu lets the game show through; the gear above it opens the settings.
    context->GetContainer().Resolve<UI::Layers::MainMenu>().Show(3, "");
    Run(0.3f);
    fired = {};
    Tap(Find("SettingsButton", "Gear"));
    EXPECT_EQ(fired.names, (std::vector<std::string>{"Pause", "Settings"}));

    // A full-screen screen keeps taps from the play area.
    Run(0.3f);
    Tap(Find("SettingsPopup", "CloseButton"));
    context->GetContainer().Resolve<UI::Layers::ShopMenu>().Show();
    Run(0.3f);
    // Drops the popup's Resume, so that an empty record proves the press near the corner reached
    // neither the play area nor a button.
    fired = {};
    Engine::Input::PushDown(0, {60, 1860});
    Frame();
    Engine::Input::PushUp(0, {60, 1860});
    Frame();
    EXPECT_TRUE(fired.names.empty());
}

TEST_F(ScreenFixture, APressAnimationWithoutAnEaseFollowsItsCurve) {
    // The curve jumps to the end scale at once: at a quarter of the press it is already there.
    const json step = {
        {"keys", json::array({{{"time", 0}, {"value", 1}, {"inTangent", 0}, {"outTangent", 0}},
                              {{"time", 1}, {"value", 1}, {"inTangent", 0}, {"outTangent", 0}}})}};
    // Builds a button that shrinks to half size in one second. The ids a and b place the two 600
    // units apart, so 200 wide buttons do not overlap and each press meets its own.
    auto animator = [&](const char* id, json ease) {
        json down = {{"Scale", {0.5, 0.5, 1}}, {"Duration", 1}, {"Ease", ease}, {"Curve", step}};
        return json{
            {"id", id},
            {"name", id},
            {"rect",
             {{"sizeDelta", {200, 200}}, {"anchoredPosition", {std::string(id) == "a" ? -300 : 300, 0}}}},
            {"components", json::array({{{"type", "Image"}},
                                        {{"type", "ButtonAnimator"}, {"_downAnimationSettings", down}}})}};
    };
    Load({}, json::array({animator("a", "Unset"), animator("b", "Linear")}));
    Engine::GameObject& curved = Find("a");
    Engine::GameObject& linear = Find("b");
    Press(curved, 0);
    Press(linear, 1);
    Run(0.25f);
    // The curve is 1 throughout, so a is at its end scale of 0.5. Linear has gone a quarter of the
    // way, about 1 - 0.5 * 0.25 = 0.875, and the tolerance allows for frame steps.
    EXPECT_NEAR(curved.GetTransform().LocalScale().x, 0.5f, 0.01f);
    EXPECT_NEAR(linear.GetTransform().LocalScale().x, 0.86f, 0.03f) << "any other ease ignores the curve";
}

}  // namespace
