/*
 * Follows the game-over screen through its five second countdown, from the continue button with
 * its bar, through the cancel button that joins it after two seconds, to the restart button that
 * replaces both. The countdown runs in game time and the cancel delay in real time. The fixture
 * answers availability checks from the ads manager, so a test that needs an advertisement calls
 * StartAds before it shows the menu.
 */
#include "AdsWiring.h"
#include "ScreenFixture.h"
#include "UI/Layers/GameOverMenu.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/Text.h"

using namespace ScreenTests;
using Engine::GameObject;

namespace {

// The game-over screen with the real ads manager over the local ad network, whose rewarded
// advertisement grants its reward seven seconds after it shows.
class GameOverTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The task system and the ad network are up before Load, which sets up the screen with the
        // ads manager bound by extraBindings.
        Engine::TaskSystem::Install(*loop);
        network = StartLocalAdNetwork(7);
        extraBindings = [](Engine::Container& c) { BindAdsManager(c); };
        Load({"GameOverMenu"});
        ads = &context->GetContainer().Resolve<AdsManagement::AdsManager>();
        // The availability reactor: every check is answered at once.
        bus->GetStream<Common::Commands::CheckRewardedAdAvailability>()
            .Subscribe(
                [this] { bus->Fire(Common::Signals::RewardedAdAvailable(ads->IsRewardedAvailable())); })
            .AddTo(subscriptions);
        menu = &Get<UI::Layers::GameOverMenu>();
    }
    void TearDown() override {
        Engine::TaskSystem::Uninstall(*loop);
        // The fixture lets go of its objects between the two other steps, so the ad network is
        // still there while they are released.
        ScreenFixture::TearDown();
        StopLocalAdNetwork();
    }
    // The advertisement modules start loading at once.
    void StartAds() {
        ads->Initialize();
        Run(0.1f);
        // A failed ASSERT returns from this helper only, and the calling test carries on, already
        // marked as failed.
        ASSERT_TRUE(ads->IsRewardedAvailable());
    }
    GameObject& Part(const char* name) { return Find("GameOverMenu", name); }
    float Bar() { return Part("CountdownFill").GetComponent<Engine::UI::Image>()->FillAmount(); }
    bool ContinueTakesInput() {
        return Part("ContinueButton").GetComponent<Engine::UI::Button>()->Interactable();
    }
    // Which of continue, restart and cancel are shown.
    std::string Buttons() {
        // The names are joined by single spaces in the order of this list, so expected strings
        // must keep it, as in "ContinueButton CancelButton".
        std::string out;
        for (const char* name : {"ContinueButton", "RestartButton", "CancelButton"})
            if (Part(name).ActiveSelf()) out += std::string(out.empty() ? "" : " ") + name;
        return out;
    }

    std::shared_ptr<Engine::LocalAdNetwork> network;
    AdsManagement::AdsManager* ads = nullptr;
    UI::Layers::GameOverMenu* menu = nullptr;
};

TEST_F(GameOverTest, ShowsTheLevelAndAContinueThatFollowsTheAvailabilityAnsweredInsideShow) {
    StartAds();
    menu->Show(7);
    EXPECT_EQ(Part("LevelLabel").GetComponent<Engine::UI::Text>()->GetText(), "LEVEL 7\nFAILED");
    // Nothing has run since Show, so the check and its answer both took place inside that call.
    EXPECT_EQ(fired.Count("CheckRewardedAdAvailability"), 1);
    EXPECT_EQ(Buttons(), "ContinueButton");
    EXPECT_TRUE(ContinueTakesInput());
    EXPECT_FLOAT_EQ(Bar(), 1.f);
}

TEST_F(GameOverTest, WithoutAnAdvertisementTheContinueStaysOffForTheWholeCountdown) {
    menu->Show(2);
    EXPECT_EQ(Buttons(), "ContinueButton");
    EXPECT_FALSE(ContinueTakesInput());
    // Gives the menu time to open, so that the tap is refused because of the disabled button and
    // not because of the opening.
    Run(0.3f);
    Tap(Part("ContinueButton"));
    EXPECT_FALSE(network->Showing().has_value());
    Run(5.f);
    EXPECT_EQ(Buttons(), "RestartButton");
    Tap(Part("RestartButton"));
    EXPECT_EQ(fired.Count("Restart"), 1);
}

TEST_F(GameOverTest, TheCountdownRunsOutIntoTheRestartAndTheCancelSpeedsItUp) {
    menu->Show(3);
    Run(1.9f);
    EXPECT_EQ(Buttons(), "ContinueButton") << "the cancel waits two seconds of real time";
    Run(0.2f);
    EXPECT_EQ(Buttons(), "ContinueButton CancelButton");
    Run(0.9f);
    // 1.9 + 0.2 + 0.9 = 3 seconds are gone, which leaves 1 - 3/5 = 0.4 of the bar.
    EXPECT_NEAR(Bar(), 0.4f, 0.02f);
    Tap(Part("CancelButton"));
    // After the cancel the remaining two seconds pass ten times as fast, in 0.2 seconds. The
    // countdown is therefore still going at 0.15 and over at 0.3.
    Run(0.15f);
    EXPECT_EQ(Buttons(), "ContinueButton CancelButton");
    Run(0.15f);
    EXPECT_EQ(Buttons(), "RestartButton") << "the last two seconds took a fifth of a second";
    EXPECT_FLOAT_EQ(Bar(), 0.f);
}

TEST_F(GameOverTest, TheCountdownFollowsGameTimeAndTheCancelDelayRealTime) {
    menu->Show(3);
    Run(0.3f);
    Engine::Time::SetTimeScale(0.5f);
    Run(2.f);
    EXPECT_EQ(Buttons(), "ContinueButton CancelButton");
    // Two real seconds at half speed are one second of game time, so the bar stands at 1 - 1.3/5 =
    // 0.74. The cancel button shows after 2.3 real seconds, although only 1.3 seconds of game time
    // have passed.
    EXPECT_NEAR(Bar(), 1.f - (0.3f + 1.f) / 5.f, 0.02f);
    // The time scale is global, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1.f);
}

TEST_F(GameOverTest, AContinueWatchesTheAdvertisementAndALateRewardStillContinues) {
    StartAds();
    menu->Show(4);
    Run(0.3f);
    Tap(Part("ContinueButton"));
    EXPECT_FALSE(ContinueTakesInput()) << "off at once";
    ASSERT_TRUE(network->Showing().has_value());
    Run(5.f);
    EXPECT_EQ(Buttons(), "RestartButton") << "the countdown is not stopped by the advertisement";
    EXPECT_EQ(fired.Count("Continue"), 0);
    // The reward is due seven seconds after the tap: not yet at 5 seconds, but granted by 7.5.
    Run(2.5f);
    EXPECT_EQ(fired.Count("Continue"), 1) << "the reward came after the countdown";

    // A second loss shows everything afresh.
    network->Close(Engine::AdFormat::Rewarded);
    Run(0.1f);
    menu->Hide();
    Run(0.2f);
    menu->Show(4);
    // A single frame keeps the new countdown close to full, which shows that nothing is left over
    // from the first one.
    Frame();
    EXPECT_EQ(Buttons(), "ContinueButton");
    EXPECT_NEAR(Bar(), 1.f, 0.01f);
    EXPECT_EQ(Part("ContinueButton").GetTransform().LocalScale(), Engine::Vector3(1.f));
}

}  // namespace
