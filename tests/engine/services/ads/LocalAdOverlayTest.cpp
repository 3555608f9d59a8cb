/*
 * Drives the ad overlay without a renderer, by routing pointer taps through the UI and stepping
 * the task scheduler by hand. A game button fills the screen beneath the overlay, and event
 * handlers append to one shared list, so the order and the receiver of each recorded tap can be
 * compared at once. A test loads an ad, shows it through the network, then looks up the overlay's
 * objects by name to see what the player would see.
 */
#include "services/LocalAdOverlay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/EventSystem.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "tasks/TaskScheduler.h"

namespace {

using Engine::AdFormat;
using Engine::GameObject;
using Engine::LocalAdNetwork;
using Engine::Vector2;

// Zero latencies let a load finish in a single frame of zero seconds. The countdown of 5 is what
// the rewarded test's texts and frame counts are built on.
Engine::LocalAdNetworkSettings Settings() {
    Engine::LocalAdNetworkSettings s;
    s.initializationLatency = 0.f;
    s.loadLatency = 0.f;
    s.bannerRefreshInterval = 0.f;
    s.rewardCountdown = 5;
    return s;
}

// A game screen under the overlay: one full-screen button at a high game sort order.
class LocalAdOverlayTest : public ::testing::Test {
protected:
    // The network starts only after the handlers are connected, and one frame completes its start,
    // so tests begin with a network that is ready to load.
    LocalAdOverlayTest() : network(Settings()), overlay(network) {
        Engine::Scene::SetActive(&scene);
        ui.SetScreenSize({360, 640});
        scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        GameObject& canvas = scene.CreateUIObject("GameCanvas");
        canvas.AddComponent<Engine::Canvas>().SetSortOrder(100);
        GameObject& button = scene.CreateUIObject("GameButton", &canvas.GetTransform());
        // Anchors at opposite corners with no extra size stretch the button over its whole parent,
        // so a tap the overlay does not take lands on it anywhere.
        button.GetRectTransform()->SetAnchorMin({0, 0});
        button.GetRectTransform()->SetAnchorMax({1, 1});
        button.GetRectTransform()->SetSizeDelta({0, 0});
        button.AddComponent<Engine::UI::Image>();
        connections.push_back(
            button.AddComponent<Engine::UI::Button>().onClick.Add([this] { clicks.push_back("game"); }));

        connections.push_back(
            network.Interstitial.Clicked.Add([this](auto&, auto&) { clicks.push_back("interstitial"); }));
        connections.push_back(network.Interstitial.Hidden.Add(
            [this](auto&, auto&) { clicks.push_back("interstitial closed"); }));
        connections.push_back(
            network.Rewarded.Hidden.Add([this](auto&, auto&) { clicks.push_back("rewarded closed"); }));
        connections.push_back(
            network.Banner.Clicked.Add([this](auto&, auto&) { clicks.push_back("banner"); }));
        network.InitializeSdk();
        Frame();
    }
    // A destructor's body runs before the members are destroyed, so pending tasks are dropped
    // while the network and overlay still exist.
    ~LocalAdOverlayTest() override { Engine::TaskScheduler::Instance().Reset(); }

    static void Frame(float seconds = 0.f) { Engine::TaskScheduler::Instance().Update(seconds, seconds); }
    // Layout comes first so that the hit test uses current rectangles, including those of objects
    // just built. Down and up at the same point make a click; the frame and the destroy queue then
    // carry out what the click caused, so a closed ad is gone when this returns.
    void Tap(Vector2 screen) {
        ui.Layout();
        ui.RoutePointer({Engine::PointerInput::Kind::Down, 0, screen});
        ui.RoutePointer({Engine::PointerInput::Kind::Up, 0, screen});
        Frame();
        scene.ProcessDestroyQueue();
    }
    // Returns null when nothing has been built, when no child has this name, or when the child is
    // inactive. A null result therefore means "not visible", not necessarily "destroyed".
    GameObject* Find(const char* name) const {
        if (!overlay.Root()) return nullptr;
        auto* t = overlay.Root()->GetTransform().RecursiveFindChild(name);
        return t && t->GetGameObject().ActiveInHierarchy() ? &t->GetGameObject() : nullptr;
    }
    // An object that is missing, hidden or without text gives an empty string, so comparing with a
    // non-empty text also proves that the object is visible.
    std::string TextOf(const char* name) const {
        GameObject* o = Find(name);
        auto* text = o ? o->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    // Uses the fixed units "inter" and "rew", which tests must name again when showing. A banner
    // format requests nothing here and only runs the frame.
    void Load(AdFormat format) {
        if (format == AdFormat::Interstitial) network.LoadInterstitial("inter");
        if (format == AdFormat::Rewarded) network.LoadRewardedAd("rew");
        Frame();
    }

    Engine::Scene scene;
    Engine::UISystem ui;
    // Must stay above the overlay: members are built in order of declaration and the overlay's
    // constructor takes the network.
    LocalAdNetwork network;
    Engine::LocalAdOverlay overlay;
    std::vector<std::string> clicks;
    // Declared last and so destroyed first, before the list and the network that the handlers use.
    std::vector<Engine::Connection> connections;
};

using Clicks = std::vector<std::string>;

TEST_F(LocalAdOverlayTest, AnInterstitialCoversTheGameATapIsItsClickAndCloseEndsIt) {
    EXPECT_EQ(overlay.Root(), nullptr) << "nothing is built before something is shown";
    Load(AdFormat::Interstitial);
    network.ShowInterstitial("inter", "level_start", "");
    ASSERT_NE(overlay.Root(), nullptr);
    EXPECT_EQ(overlay.Root()->GetComponent<Engine::Canvas>()->SortOrder(), Engine::LocalAdOverlay::SortOrder);
    EXPECT_EQ(TextOf("Title"), "Test interstitial");
    EXPECT_NE(TextOf("Detail").find("placement: level_start"), std::string::npos);

    Tap({180, 320});
    EXPECT_EQ(clicks, (Clicks{"interstitial"})) << "the game under it gets nothing";
    // Pointer y counts from the bottom, so 610 of 640 is 30 units below the top edge.
    Tap({300, 610});  // the close button, top right
    EXPECT_EQ(clicks, (Clicks{"interstitial", "interstitial closed"}));
    EXPECT_EQ(Find("Interstitial"), nullptr);
    // The same point as the first tap now reaches the game, which shows that the closed ad no
    // longer blocks input.
    Tap({180, 320});
    EXPECT_EQ(clicks.back(), "game");
}

TEST_F(LocalAdOverlayTest, TheRewardedAdShowsItsCountdownAndOffersCloseOnlyOnceGranted) {
    Load(AdFormat::Rewarded);
    network.ShowRewardedAd("rew", "lost", "");
    EXPECT_EQ(TextOf("Countdown"), "Reward in 5");
    EXPECT_EQ(Find("Close"), nullptr);
    Frame();
    Frame(1.f);
    EXPECT_EQ(TextOf("Countdown"), "Reward in 4");
    // One second took the countdown from 5 to 4; four more bring it to 0, where the reward is
    // granted and the close button appears.
    for (int i = 0; i < 4; ++i) Frame(1.f);
    EXPECT_EQ(TextOf("Countdown"), "Reward granted");
    ASSERT_NE(Find("Close"), nullptr);
    Tap({300, 610});
    EXPECT_EQ(clicks, (Clicks{"rewarded closed"}));
    EXPECT_EQ(Find("Rewarded"), nullptr);
}

TEST_F(LocalAdOverlayTest, ABannerSitsAtItsPositionOnlyWhileShownAndLoaded) {
    network.SetBannerWidth("ban", 320.f);
    network.SetBannerBackgroundColor("ban", Engine::Color::White());
    network.CreateBanner("ban", Engine::BannerPosition::BottomCenter);
    network.ShowBanner("ban");
    // Find also returns null for a hidden object, so this holds whether or not the banner has been
    // built yet.
    EXPECT_EQ(Find("Banner"), nullptr) << "not loaded yet";
    Frame();
    GameObject* banner = Find("Banner");
    ASSERT_NE(banner, nullptr);
    // The rectangle is read directly, without Tap, so layout has to be run here.
    ui.Layout();
    const Engine::Rect rect = banner->GetRectTransform()->WorldRect();
    EXPECT_NEAR(rect.y, 0.f, 0.5f);
    EXPECT_NEAR(rect.height, Engine::LocalAdOverlay::PhoneBannerHeight, 0.5f);
    EXPECT_NEAR(rect.width, 320.f, 0.5f);
    // Centred on a screen 360 wide: (360 - 320) / 2 = 20.
    EXPECT_NEAR(rect.x, 20.f, 0.5f);

    Tap({180, 20});
    // Unlike an interstitial, the banner takes only taps on its own strip; one at mid-screen goes
    // to the game.
    Tap({180, 320});
    EXPECT_EQ(clicks, (Clicks{"banner", "game"}));
    network.HideBanner("ban");
    EXPECT_EQ(Find("Banner"), nullptr);
}

TEST_F(LocalAdOverlayTest, TheMediationDebuggerListsTheUnitsAndCloses) {
    // Scripts the result of the next rewarded load as a failure, so it has to come before Load.
    network.ScriptLoads(AdFormat::Rewarded, {false});
    Load(AdFormat::Rewarded);
    network.ShowMediationDebugger();
    const std::string text = TextOf("Units");
    EXPECT_NE(text.find("LocalAdNetwork: started, country US"), std::string::npos) << text;
    // One search over several lines also checks that they follow each other directly, in this
    // order.
    EXPECT_NE(text.find("Rewarded\n  unit: rew\n  state: load failed\n  last error: No fill"),
              std::string::npos)
        << text;
    Tap({300, 610});
    EXPECT_FALSE(network.IsMediationDebuggerShown());
    EXPECT_EQ(Find("MediationDebugger"), nullptr);
}

}  // namespace
