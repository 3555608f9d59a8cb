/*
 * Checks when the manager shows an interstitial, a banner or a rewarded advertisement, and what it
 * reports about them. Game states go in through TryShowAdsOnGameStateChange and reward requests
 * through ShowRewarded; the results are read from the local network, the time scale and the
 * recorded analytics lines. The network answers on a frame, so a step that needs its answer is
 * followed by Frame. Cooldowns are counted in real time against the fixture's delay of 30 s.
 */
#include "Base/AdsManagement/AdsManager.h"

#include "AdsFixture.h"
#include "Base/AdsManagement/AdsModuleBase.h"

namespace {

using AdsManagement::GameState;
using Engine::AdFormat;

class AdsManagerTest : public AdsFixture {
protected:
    // The mediator and manager members are already built when this body runs, yet the change
    // reaches them because they were given the same settings object. Meta allows both formats,
    // Reward just the interstitial and Play just the banner.
    AdsManagerTest() {
        settings->gameStateForInterstitial = GameState::Meta | GameState::Reward;
        settings->gameStateForBanner = GameState::Meta | GameState::Play;
    }
    // The modules load once made; the banner's first load re-applies the (hidden) flag.
    void Initialize() {
        manager.Initialize();
        Frame();
        TakeEvents();
    }
    void Enter(GameState state, bool levelPlayed = true) {
        manager.TryShowAdsOnGameStateChange(state, levelPlayed);
    }
    // Showing() is null while nothing is on screen, and a rewarded advertisement on screen does
    // not count here.
    bool InterstitialOnScreen() const {
        return network->Showing() && network->Showing()->format == AdFormat::Interstitial;
    }
    bool BannerShown() const {
        const auto* banner = network->FindBanner(BannerId);
        return banner && banner->visible;
    }
    // Closes the interstitial on screen (clicked first if asked) and lets the next one load.
    void CloseInterstitial(bool clicked = false) {
        if (clicked) network->Click(AdFormat::Interstitial);
        network->Close(AdFormat::Interstitial);
        Frame();
        Frame();
    }

    // Declared before the manager, which takes it as an argument and so needs it built first.
    AdsManagement::AdsAnalyticsMediator mediator{settings, analyticsManager};
    AdsManagement::AdsManager manager{mediator, settings, data};
};

TEST_F(AdsManagerTest, BeforeInitializeNothingIsAvailableAndNothingFails) {
    EXPECT_FALSE(manager.IsRewardedAvailable());
    bool rewarded = false;
    manager.ShowRewarded("lost", [&] { rewarded = true; });
    Enter(GameState::Meta);
    Frame();
    EXPECT_FALSE(rewarded);
    // The rewarded answer also holds back the same interstitial answer for its delay.
    EXPECT_EQ(TakeEvents(), (Lines{"video_ads_available rewarded lost not_available true"}));
    EXPECT_FALSE(network->Showing());
}

// The order checked here is relied on by the tests that take AdsModules()[0] as the banner. The
// interstitial and rewarded modules need a frame for their load to answer before they count as
// available.
TEST_F(AdsManagerTest, InitializeMakesTheThreeModulesAndLoadsEach) {
    manager.Initialize();
    ASSERT_EQ(manager.AdsModules().size(), 3u);
    EXPECT_EQ(manager.AdsModules()[0]->AdType(), AdType::Banner);
    EXPECT_EQ(manager.AdsModules()[1]->AdType(), AdType::Interstitial);
    EXPECT_EQ(manager.AdsModules()[2]->AdType(), AdType::Rewarded);
    EXPECT_TRUE(manager.AdsModules()[0]->IsAvailable()) << "the banner counts from its creation";
    EXPECT_FALSE(manager.IsRewardedAvailable());
    Frame();
    EXPECT_TRUE(manager.IsRewardedAvailable());
    EXPECT_TRUE(manager.AdsModules()[1]->IsAvailable());
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(TakeEvents().empty()) << "loads are no analytics";
}

TEST_F(AdsManagerTest, NoInterstitialBeforeALevelOfTheRunEndedButTheBannerFollowsItsRules) {
    Initialize();
    Enter(GameState::Meta, false);
    EXPECT_FALSE(InterstitialOnScreen());
    EXPECT_TRUE(BannerShown());
    EXPECT_TRUE(TakeEvents().empty());

    Enter(GameState::Meta, true);  // the first allowed entry after a level: the cooldown does not hold it
    EXPECT_TRUE(InterstitialOnScreen());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
    EXPECT_EQ(network->Showing()->info.Placement, "enter_menu");
    EXPECT_EQ(TakeEvents(), (Lines{"video_ads_available interstitial enter_menu success true",
                                   "video_ads_started interstitial enter_menu start true"}));
}

TEST_F(AdsManagerTest, AWatchedInterstitialStartsTheCooldownInRealTimeAClickedOneDoesNot) {
    Initialize();
    At(2.f);
    Enter(GameState::Meta);
    CloseInterstitial();  // watched at 2 s
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
    // 30 s since the watch at 2 s equals the delay and is still held back; at 32.5 s the gap is
    // 30.5 s and the interstitial passes.
    At(32.f);
    Enter(GameState::Reward);
    EXPECT_FALSE(InterstitialOnScreen()) << "at exactly the delay none shows";
    At(32.5f);
    Enter(GameState::Reward);
    EXPECT_TRUE(InterstitialOnScreen());
    CloseInterstitial(true);
    Enter(GameState::Meta);
    EXPECT_TRUE(InterstitialOnScreen()) << "a click does not restart the cooldown";
    CloseInterstitial();
    // The third show has a started line but no available line: it comes at 32.5 s, the same time
    // as the show before it, so the repeated answer is held back.
    EXPECT_EQ(TakeEvents(), (Lines{"video_ads_available interstitial enter_menu success true",
                                   "video_ads_started interstitial enter_menu start true",
                                   "video_ads_watch interstitial enter_menu watched true",
                                   "video_ads_available interstitial level_finish success true",
                                   "video_ads_started interstitial level_finish start true",
                                   "video_ads_watch interstitial level_finish clicked true",
                                   "video_ads_started interstitial enter_menu start true",
                                   "video_ads_watch interstitial enter_menu watched true"}));

    // A granted reward restarts it too; the game time keeps running meanwhile.
    At(100.f);
    int rewards = 0;
    manager.ShowRewarded("win", [&] { ++rewards; });
    Frame();
    network->Close(AdFormat::Rewarded);
    Frame();
    EXPECT_EQ(rewards, 1);
    // The reward was granted at 100 s, so 130 s is again exactly the delay and 130.5 s is past it.
    At(130.f);
    Enter(GameState::Meta);
    EXPECT_FALSE(InterstitialOnScreen());
    At(130.5f);
    Enter(GameState::Meta);
    EXPECT_TRUE(InterstitialOnScreen());
}

TEST_F(AdsManagerTest, TheLevelGatesReadTheStoredIndexAndAVisibleBannerStaysVisible) {
    settings->bannerShowFromLevel = 1;
    settings->interShowFromLevel = 2;
    Initialize();
    struct Step {
        int levelIndex;
        GameState state;
        bool banner;
        bool interstitial;
    };
    // The rows run in order on one manager, and the banner state left by one row carries into the
    // next. The fourth and sixth rows both have index 0, below bannerShowFromLevel 1, but the
    // banner was visible before the fourth and hidden before the sixth. The interstitial needs
    // index 2, so it shows in the third row alone.
    const Step steps[] = {
        {0, GameState::Meta, false, false},
        {1, GameState::Play, true, false},
        {2, GameState::Meta, true, true},
        {0, GameState::Play, true, false},     // the sequence started over: held back again, the banner stays
        {0, GameState::Reward, false, false},  // outside the banner states: hidden
        {0, GameState::Meta, false, false},    // and the gate keeps it hidden now
        {1, GameState::Meta, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "index " << step.levelIndex << " state " << ToString(step.state));
        data.levelIndex = step.levelIndex;
        At(Engine::Time::RealtimeSinceStartup() + 100.f);  // no cooldown in the way
        Enter(step.state);
        EXPECT_EQ(BannerShown(), step.banner);
        EXPECT_EQ(InterstitialOnScreen(), step.interstitial);
        // Left open, it would still be found on screen in the next row and make that row's check
        // meaningless.
        if (InterstitialOnScreen()) CloseInterstitial();
    }
}

TEST_F(AdsManagerTest, EachBannerLoadAppliesTheVisibilityFlagAgain) {
    Initialize();
    network->ShowBanner(BannerId);  // shown behind the manager's back
    manager.AdsModules()[0]->Load();
    Frame();
    EXPECT_FALSE(BannerShown()) << "the banner is meant to be hidden";
    // With no level played, this turns the banner's flag on without bringing up an interstitial.
    Enter(GameState::Meta, false);
    manager.AdsModules()[0]->Load();
    Frame();
    EXPECT_TRUE(BannerShown());
}

TEST_F(AdsManagerTest, ARewardedRequestShowsWhenReadyAndRunsItsCallbackOnceOnTheReward) {
    auto s = NetworkSettings();
    s.rewardCountdown = 5;
    UseNetwork(s);
    Initialize();
    int first = 0;
    manager.ShowRewarded("Lost", [&] { ++first; });
    Frame();
    EXPECT_EQ(first, 0);
    // Five frames of one second each use up the countdown of 5; the zero-length frame after the
    // show did not move it.
    for (int i = 0; i < 5; ++i) Frame(1.f);
    Frame();
    EXPECT_EQ(first, 1);
    const Engine::AdInfo ad{RewardedId, "REWARDED", "LocalAdNetwork", "", "lost", "c", 0.03, "exact"};
    network->Rewarded.RewardReceived.Invoke(RewardedId, {"reward", 1}, ad);
    EXPECT_EQ(first, 1) << "a reward with no callback held runs nothing";
    network->Close(AdFormat::Rewarded);
    Frame();
    // There are two watched lines for one run of the callback, because the reward invoked by hand
    // is still reported although no callback was left to call. The placement was given as "Lost"
    // and is reported in lower case.
    EXPECT_EQ(
        TakeEvents(),
        (Lines{"video_ads_available rewarded lost success true", "video_ads_started rewarded lost start true",
               "video_ads_watch rewarded lost watched true", "video_ads_watch rewarded lost watched true"}));
    ASSERT_EQ(attribution->revenues.size(), 1u) << "the impression's revenue went to attribution";
    EXPECT_DOUBLE_EQ(attribution->revenues[0].data.eventRevenue, 0.03);

    // A cancel keeps the callback until the next shown request replaces it.
    Frame();
    int second = 0, third = 0;
    manager.ShowRewarded("shop", [&] { ++second; });
    // No frame has run since the show, so no revenue was reported and the close counts as a
    // cancel. The callback stays held, and the reward on the next line runs it.
    network->Rewarded.Hidden.Invoke(RewardedId, ad);  // closed before anything was reported
    network->Rewarded.RewardReceived.Invoke(RewardedId, {"reward", 1}, ad);
    EXPECT_EQ(second, 1);
    network->Close(AdFormat::Rewarded);
    Frame();
    Frame();
    manager.ShowRewarded("win", [&] { ++third; });
    network->Rewarded.Hidden.Invoke(RewardedId, ad);
    // The Hidden event above made the rewarded module load again, and without a frame that load
    // has not answered.
    manager.ShowRewarded("win", [&] { ++third; });  // nothing loaded yet: dropped, the held one stays
    Frame();
    network->Rewarded.RewardReceived.Invoke(RewardedId, {"reward", 1}, ad);
    // Still 1: the callback for "shop" was let go when it ran, and the one for "win" took its
    // place.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);
}

TEST_F(AdsManagerTest, ARewardedRequestWithNoAdReadyShowsNothingAndDropsTheCallback) {
    network->ScriptLoads(AdFormat::Rewarded, {false});
    Initialize();
    bool ran = false;
    manager.ShowRewarded("lost", [&] { ran = true; });
    // A frame of no length lets the scripted failure arrive but does not reach the retry, which
    // waits in game time.
    Frame();
    EXPECT_FALSE(network->Showing());
    EXPECT_FALSE(ran);
    EXPECT_EQ(TakeEvents(), (Lines{"video_ads_available rewarded lost not_available true"}));
}

}  // namespace
