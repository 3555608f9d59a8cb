/*
 * Drives LocalAdNetwork through start, loads, shows and banners and compares its callbacks,
 * written as text lines, with the exact list expected. Time moves only when a test updates the
 * TaskScheduler, through Frames or Frame, so latencies and countdowns can be checked without
 * waiting. The usual course is Start, a load, Frames for its latency, a show or click, and Frame
 * to let the callbacks out. Take hands over the lines gathered so far and empties the list, so
 * each comparison also proves that nothing else arrived since the last one.
 */
#include "services/LocalAdNetwork.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/Log.h"
#include "core/Resources.h"
#include "services/LocalAdNetworkSettings.h"
#include "tasks/TaskScheduler.h"

namespace {

using Engine::AdErrorInfo;
using Engine::AdFormat;
using Engine::AdInfo;
using Engine::AdReward;
using Engine::LocalAdNetwork;
using Engine::LocalAdNetworkSettings;
using Lines = std::vector<std::string>;

// Makes the outcome predictable: a fill rate of 1 lets loads fill unless a test scripts otherwise,
// and the latencies of 0.1 and 0.5 seconds are whole numbers of the default 0.1 second frame. The
// tests' waiting times are built on these values.
LocalAdNetworkSettings TestSettings() {
    LocalAdNetworkSettings s;
    s.initializationLatency = 0.1f;
    s.loadLatency = 0.5f;
    s.callbackLatency = 0.f;
    s.fillRate = 1.f;
    s.seed = 7;
    s.rewardCountdown = 5;
    s.bannerRefreshInterval = 0.f;
    s.countryCode = "DE";
    return s;
}

// Writes every callback of the network as one line: "<format> <callback> <unit> [details]".
class LocalAdNetworkTest : public ::testing::Test {
protected:
    // The default argument lets the test framework build the fixture without parameters, while a
    // derived fixture can pass other settings.
    explicit LocalAdNetworkTest(LocalAdNetworkSettings settings = TestSettings()) : network(settings) {
        Record("interstitial", network.Interstitial);
        Record("rewarded", network.Rewarded);
        // The reward has its own listener here because Record handles just the callbacks that
        // interstitials and rewarded ads share.
        connections.push_back(network.Rewarded.RewardReceived.Add(
            [this](const std::string& id, const AdReward& r, const AdInfo& ad) {
                lines.push_back(
                    fmt::format("rewarded reward {} {}x{} {}", id, r.Amount, r.Label, ad.Placement));
            }));
        auto& b = network.Banner;
        connections.push_back(b.Loaded.Add(
            [this](const std::string& id, const AdInfo&) { lines.push_back("banner loaded " + id); }));
        connections.push_back(b.LoadFailed.Add([this](const std::string& id, const AdErrorInfo& e) {
            lines.push_back(fmt::format("banner failed {} {}", id, e.Message));
        }));
        connections.push_back(b.Clicked.Add(
            [this](const std::string& id, const AdInfo&) { lines.push_back("banner clicked " + id); }));
        connections.push_back(b.RevenuePaid.Add([this](const std::string& id, const AdInfo& ad) {
            lines.push_back(fmt::format("banner revenue {} {}", id, ad.Revenue));
        }));
        connections.push_back(network.SdkInitialized.Add([this](const Engine::AdSdkConfiguration& c) {
            lines.push_back(fmt::format("start {} {}", c.IsSuccessfullyInitialized, c.CountryCode));
        }));
    }
    // The scheduler is shared by the whole process. Resetting it here, while the network still
    // exists, keeps work left pending by one test from running in the next, after its network is
    // gone.
    void TearDown() override { Engine::TaskScheduler::Instance().Reset(); }

    // The lambdas copy name, since the parameter is a reference that may not outlive this call.
    // The clicked lines leave out the placement, so expectations for them end with the unit.
    void Record(const std::string& name, Engine::IAdNetwork::FullscreenCallbacks& c) {
        connections.push_back(c.Loaded.Add(
            [=, this](const std::string& id, const AdInfo&) { lines.push_back(name + " loaded " + id); }));
        connections.push_back(c.LoadFailed.Add([=, this](const std::string& id, const AdErrorInfo& e) {
            lines.push_back(fmt::format("{} failed {} {} {}", name, id, e.Code, e.Message));
        }));
        connections.push_back(c.Displayed.Add([=, this](const std::string& id, const AdInfo& ad) {
            lines.push_back(fmt::format("{} displayed {} {}", name, id, ad.Placement));
        }));
        connections.push_back(
            c.DisplayFailed.Add([=, this](const std::string& id, const AdErrorInfo& e, const AdInfo& ad) {
                lines.push_back(fmt::format("{} display failed {} {} {}", name, id, e.Code, ad.Placement));
            }));
        connections.push_back(c.Clicked.Add(
            [=, this](const std::string& id, const AdInfo&) { lines.push_back(name + " clicked " + id); }));
        connections.push_back(c.Hidden.Add([=, this](const std::string& id, const AdInfo& ad) {
            lines.push_back(fmt::format("{} hidden {} {}", name, id, ad.Placement));
        }));
        connections.push_back(c.RevenuePaid.Add([=, this](const std::string& id, const AdInfo& ad) {
            lines.push_back(fmt::format("{} revenue {} {} {}", name, id, ad.Revenue, ad.Placement));
        }));
    }

    // Real time passing in frames of `step` seconds.
    static void Frames(float seconds, float step = 0.1f) {
        // The small tolerance keeps rounding in the summed floats from adding a frame.
        // Frames(0.5f) updates at t = 0, 0.1, 0.2, 0.3 and 0.4, which makes five steps.
        for (float t = 0.f; t < seconds - 1e-4f; t += step)
            Engine::TaskScheduler::Instance().Update(step, step);
    }
    // Lets no time pass; it just gives work that is already due, such as callbacks with zero
    // latency, a chance to run.
    static void Frame() { Engine::TaskScheduler::Instance().Update(0.f, 0.f); }
    // Completes the start and drops its line, so that tests of later stages see their own
    // callbacks alone.
    void Start() {
        network.InitializeSdk();
        Frames(0.1f);
        lines.clear();
    }
    Lines Take() { return std::exchange(lines, {}); }

    // Members are destroyed in reverse order: the connections go first, then the lines their
    // lambdas write to, then the network. The log capture comes first so that it spans the
    // network's whole life.
    Engine::LogCapture log;
    LocalAdNetwork network;
    Lines lines;
    std::vector<Engine::Connection> connections;
};

// Requested before the start, the load still fills, because the network is running by the time it
// completes. Its latency counts from the request: 0.1 seconds for the start plus 0.4 more make the
// 0.5 needed.
TEST_F(LocalAdNetworkTest, TheStartReportsItsResultOnALaterFrameAndOnlyThenDoLoadsFill) {
    network.LoadInterstitial("early");
    network.InitializeSdk();
    EXPECT_TRUE(lines.empty()) << "nothing arrives inside the call";
    Frames(0.1f);
    EXPECT_EQ(Take(), (Lines{"start true DE"}));
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ(network.Configuration().CountryCode, "DE");

    Frames(0.4f);
    EXPECT_EQ(Take(), (Lines{"interstitial loaded early"})) << "a load is judged when it completes";
}

// The script says no fill, then fill. The first answer must come at 0.5 seconds and not at 0.4,
// and two requests for one unit during that time bring a single line.
TEST_F(LocalAdNetworkTest, LoadsAnswerAfterTheirLatencyWithScriptedFillsThenTheFillRate) {
    Start();
    network.ScriptLoads(AdFormat::Interstitial, {false, true});
    network.LoadInterstitial("inter");
    network.LoadInterstitial("inter");  // the load under way answers for both
    Frames(0.4f);
    EXPECT_TRUE(lines.empty());
    Frames(0.1f);
    EXPECT_EQ(Take(), (Lines{"interstitial failed inter 204 No fill"}));
    EXPECT_FALSE(network.IsInterstitialReady("inter"));

    network.LoadInterstitial("inter");
    Frames(0.5f);
    EXPECT_EQ(Take(), (Lines{"interstitial loaded inter"}));
    EXPECT_TRUE(network.IsInterstitialReady("inter"));

    network.LoadInterstitial("inter");  // already loaded: reported again, still ready
    Frames(0.5f);
    EXPECT_EQ(Take(), (Lines{"interstitial loaded inter"}));
    EXPECT_TRUE(network.IsInterstitialReady("inter"));
}

// The calls change the state at once, but their callbacks wait for the next frame. Showing and the
// return values can therefore be checked while the list is still empty; one Frame then delivers
// the four lines in the order of the events.
TEST_F(LocalAdNetworkTest, AnInterstitialEchoesItsPlacementThroughDisplayRevenueClickAndClose) {
    Start();
    network.LoadInterstitial("inter");
    Frames(0.5f);
    Take();
    network.ShowInterstitial("inter", "level_start", "");
    ASSERT_TRUE(network.Showing());
    EXPECT_FALSE(network.IsInterstitialReady("inter")) << "the shown advertisement is used up";
    EXPECT_TRUE(network.Click(AdFormat::Interstitial));
    // The ad on screen is an interstitial, so a click meant for a rewarded ad finds nothing to
    // hit.
    EXPECT_FALSE(network.Click(AdFormat::Rewarded));
    EXPECT_TRUE(network.Close(AdFormat::Interstitial));
    EXPECT_FALSE(network.Showing());
    EXPECT_TRUE(lines.empty());
    Frame();
    EXPECT_EQ(Take(), (Lines{"interstitial displayed inter level_start",
                             "interstitial revenue inter 0.012 level_start", "interstitial clicked inter",
                             "interstitial hidden inter level_start"}));
}

// Two ways to fail with different codes: -1001 when nothing is loaded and -1003 when the failure
// was requested. The first failure comes out during the wait for the rewarded load, hence ahead of
// its loaded line. Neither show may produce a hidden line.
TEST_F(LocalAdNetworkTest, AShowThatCannotDisplayReportsDisplayFailedAndNoClose) {
    Start();
    network.ShowInterstitial("inter", "enter_menu", "");  // nothing loaded
    network.LoadRewardedAd("rew");
    Frames(0.5f);
    network.FailNextShow(AdFormat::Rewarded);
    network.ShowRewardedAd("rew", "lost", "");
    Frame();
    EXPECT_EQ(Take(), (Lines{"interstitial display failed inter -1001 enter_menu", "rewarded loaded rew",
                             "rewarded display failed rew -1003 lost"}));
    EXPECT_FALSE(network.Showing());
    EXPECT_FALSE(network.IsRewardedAdReady("rew")) << "a failed display uses the advertisement up";
}

TEST_F(LocalAdNetworkTest, ARewardedAdCountsDownInRealTimeBeforeItsRewardAndCanBeClosedBefore) {
    Start();
    network.LoadRewardedAd("rew");
    Frames(0.5f);
    network.ShowRewardedAd("rew", "shop", "");
    Frame();
    EXPECT_EQ(Take(), (Lines{"rewarded loaded rew", "rewarded displayed rew shop",
                             "rewarded revenue rew 0.025 shop"}));
    EXPECT_EQ(network.Showing()->countdown, 5);
    // Half-second steps add up exactly in floating point, so the countdown meets whole seconds:
    // eight steps take it from 5 to 1, and two more grant the reward.
    Frames(4.f, 0.5f);
    EXPECT_EQ(network.Showing()->countdown, 1);
    EXPECT_FALSE(network.Showing()->rewardGranted);
    EXPECT_TRUE(lines.empty());
    Frames(1.f, 0.5f);
    EXPECT_TRUE(network.Showing()->rewardGranted);
    // The flag flips as soon as the countdown ends, while the callback may need one more frame to
    // arrive.
    Frame();
    EXPECT_EQ(Take(), (Lines{"rewarded reward rew 1xreward shop"}));
    network.Close(AdFormat::Rewarded);
    Frame();
    EXPECT_EQ(Take(), (Lines{"rewarded hidden rew shop"}));

    // Closed before the countdown ends: no reward, ever.
    network.LoadRewardedAd("rew");
    Frames(0.5f);
    network.ShowRewardedAd("rew", "lost", "");
    Frames(2.f);
    network.Close(AdFormat::Rewarded);
    // Two seconds were watched before the close. Six more would carry a countdown left running
    // well past its five, so the missing reward line shows that closing stopped it.
    Frames(6.f);
    EXPECT_EQ(Take(), (Lines{"rewarded loaded rew", "rewarded displayed rew lost",
                             "rewarded revenue rew 0.025 lost", "rewarded hidden rew lost"}));
}

// Options are set before the banner exists and have to survive its creation. The script serves the
// three CreateBanner calls in turn: filled, not filled, filled.
TEST_F(LocalAdNetworkTest, ABannerLoadsHiddenPaysForEachShownCreativeAndKeepsItsOptions) {
    Start();
    network.SetBannerWidth("ban", 320.f);
    network.SetBannerExtraParameter("ban", "adaptive_banner", "false");
    // Setting the same key again replaces its value, so a single pair with "true" is expected
    // below.
    network.SetBannerExtraParameter("ban", "adaptive_banner", "true");
    network.SetBannerBackgroundColor("ban", Engine::Color::White());
    network.ScriptLoads(AdFormat::Banner, {true, false, true});
    network.CreateBanner("ban", Engine::BannerPosition::TopCenter);
    Frames(0.5f);
    EXPECT_EQ(Take(), (Lines{"banner loaded ban"}));
    const auto* banner = network.FindBanner("ban");
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->visible) << "a created banner waits for ShowBanner";
    EXPECT_EQ(banner->extraParameters,
              (std::vector<std::pair<std::string, std::string>>{{"adaptive_banner", "true"}}));
    EXPECT_EQ(banner->position, Engine::BannerPosition::TopCenter);

    // Hiding and showing again does not pay a second time, because the creative is still the same
    // one.
    network.ShowBanner("ban");
    network.HideBanner("ban");
    network.ShowBanner("ban");
    Frame();
    EXPECT_EQ(Take(), (Lines{"banner revenue ban 0.0004"})) << "one impression per creative";
    EXPECT_TRUE(network.ClickBanner("ban"));
    Frame();
    EXPECT_EQ(Take(), (Lines{"banner clicked ban"}));

    network.CreateBanner("ban", Engine::BannerPosition::BottomCenter);  // anew: fails, then fills
    Frames(0.5f);
    // The failed load leaves the banner without a creative, so a click on it is refused. Its
    // failure line is not taken yet and appears first in the next comparison.
    EXPECT_FALSE(network.FindBanner("ban")->loaded);
    EXPECT_FALSE(network.ClickBanner("ban"));
    network.CreateBanner("ban", Engine::BannerPosition::BottomCenter);
    Frames(0.5f);
    // The banner was still set to visible, so the new creative earns its revenue without another
    // ShowBanner. The extra frame lets that callback out after the loaded line.
    Frame();
    EXPECT_EQ(Take(), (Lines{"banner failed ban No fill", "banner loaded ban", "banner revenue ban 0.0004"}));
    EXPECT_TRUE(network.FindBanner("ban")->visible) << "creating anew keeps what the game said last";
}

// These listeners join behind the recording ones from the constructor. Their exceptions must end
// up in the log at error level without reaching the test, and the network's own state must carry
// on: the ad still counts as ready.
TEST_F(LocalAdNetworkTest, AListenerThatThrowsIsLoggedAndTheOthersStillHearTheCallback) {
    connections.push_back(network.SdkInitialized.Add(
        [](const Engine::AdSdkConfiguration&) { throw std::runtime_error("boom"); }));
    connections.push_back(network.Interstitial.Loaded.Add(
        [](const std::string&, const AdInfo&) { throw std::runtime_error("bad"); }));
    network.InitializeSdk();
    Frames(0.1f);
    network.LoadInterstitial("inter");
    Frames(0.5f);
    EXPECT_EQ(Take(), (Lines{"start true DE", "interstitial loaded inter"}));
    EXPECT_TRUE(
        log.Contains("LocalAdNetwork: a start result listener failed: boom", Engine::LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("LocalAdNetwork: a interstitial loaded listener failed: bad", Engine::LogLevel::Error));
    EXPECT_TRUE(network.IsInterstitialReady("inter"));
}

TEST_F(LocalAdNetworkTest, TheDebuggerListsEveryUnitWithItsStateAndLastError) {
    Start();
    network.ScriptLoads(AdFormat::Rewarded, {false});
    network.LoadRewardedAd("rew");
    network.LoadInterstitial("inter");
    network.CreateBanner("ban", Engine::BannerPosition::BottomCenter);
    Frames(0.5f);
    // No frame passes between these calls and the reading of Units, so the states have to change
    // within the calls themselves.
    network.ShowBanner("ban");
    network.ShowInterstitial("inter", "enter_menu", "");
    network.ShowMediationDebugger();
    EXPECT_TRUE(network.IsMediationDebuggerShown());
    std::vector<std::string> units;
    for (const auto& u : network.Units())
        units.push_back(fmt::format("{} {}: {} / {}", ToString(u.format), u.adUnitId, u.state, u.lastError));
    // The expected order goes by format, not by the order of the requests above, in which the
    // rewarded unit came first.
    EXPECT_EQ(units, (Lines{"Banner ban: shown / none", "Interstitial inter: showing / none",
                            "Rewarded rew: load failed / No fill"}));
}

// Runs the same recording fixture on a network whose start is set to fail.
class FailingLocalAdNetworkTest : public LocalAdNetworkTest {
protected:
    // Static because it supplies an argument to the base constructor, before a fixture object
    // exists to call it on.
    static LocalAdNetworkSettings Failing() {
        LocalAdNetworkSettings s = TestSettings();
        s.failInitialization = true;
        return s;
    }
    FailingLocalAdNetworkTest() : LocalAdNetworkTest(Failing()) {}
};

// After a failed start the loads still take their 0.5 seconds before they answer. The country code
// stays empty, so the start line ends in a blank, and the banner line shows no code because its
// recorder writes the message alone.
TEST_F(FailingLocalAdNetworkTest, AFailedStartIsReportedAndEveryLoadFailsAfterItsLatency) {
    network.InitializeSdk();
    Frames(0.1f);
    network.LoadInterstitial("inter");
    network.CreateBanner("ban", Engine::BannerPosition::BottomCenter);
    Frames(0.5f);
    EXPECT_EQ(Take(),
              (Lines{"start false ", "interstitial failed inter -1000 The ad network has not been started",
                     "banner failed ban The ad network has not been started"}));
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_EQ(network.Configuration().CountryCode, "");
}

// An empty log after the first load proves that the asset itself was read, since falling back to
// the defaults leaves entries there, as the second half shows.
TEST(LocalAdNetworkSettingsTest, TheAssetReadsAndADamagedOneIsNamedAndReplacedByTheDefaults) {
    Engine::LogCapture log;
    const LocalAdNetworkSettings settings = LocalAdNetworkSettings::LoadOrDefault();
    EXPECT_GT(settings.fillRate, 0.f);
    EXPECT_EQ(settings.rewardCountdown, 5);
    EXPECT_TRUE(log.Lines().empty());

    const std::string path = testing::TempDir() + "BadLocalAdNetworkSettings.json";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(R"({"type": "LocalAdNetworkSettings", "fillRate": 1.5})", f);
        // Closing flushes the buffered text to disk, which must happen before the settings are
        // loaded from it.
        std::fclose(f);
    }
    const std::string root = Engine::Resources::Root();
    Engine::Resources::SetRoot(testing::TempDir());
    const LocalAdNetworkSettings fallback =
        LocalAdNetworkSettings::LoadOrDefault("BadLocalAdNetworkSettings.json");
    // The root is put back right after the load, since it applies to the whole process and other
    // tests read their assets through it.
    Engine::Resources::SetRoot(root);
    // One value out of range, 1.5 where 1 is the limit, makes the whole file unusable. The error
    // entry names the field and the value, and a separate warning names the file and says that the
    // defaults serve.
    EXPECT_EQ(fallback.fillRate, LocalAdNetworkSettings().fillRate);
    EXPECT_TRUE(log.Contains("fillRate", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("must be between 0 and 1, got 1.5", Engine::LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("LocalAdNetwork: settings 'BadLocalAdNetworkSettings.json' unusable; the defaults serve",
                     Engine::LogLevel::Warning));
}

}  // namespace
