/*
 * Drives the banner, interstitial and rewarded modules directly, without the manager, and checks
 * the events they emit. Watch subscribes to a module and turns its events into short text lines,
 * which a test compares as a whole sequence after steps of Load, Show, Close and Frame. Retry
 * delays are measured by stepping game time a millisecond at a time and watching the unit's state
 * in the network. The modules also change the global time scale, so several tests check it before
 * and after a close.
 */
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "AdsFixture.h"
#include "Base/AdsManagement/BannerAdsModule.h"
#include "Base/AdsManagement/InterstitialAdsModule.h"
#include "Base/AdsManagement/RewardedAdsModule.h"

namespace {

using AdsManagement::AdsModuleBase;
using AdsManagement::InterstitialAdsModule;
using AdsManagement::Modules::BannerAdsModule;
using Engine::AdFormat;

// Every event of a module as "<result> <unit> <placement>", the revenue record aside.
class AdsModulesTest : public AdsFixture {
protected:
    template <class M>
    M& Watch(M& module) {
        // The subscription is stored in the fixture so that it lasts beyond this call. Revenue
        // messages are parsed as ordered JSON because one test compares the order of the keys. An
        // event with no placement leaves a trailing space, as in "Loaded inter-unit ".
        subscriptions.push_back(module.EventsEmitter().Subscribe([this](const AdEvent& e) {
            if (e.result == AdActionResult::RevenuePaid)
                records.push_back(nlohmann::ordered_json::parse(e.message));
            if (e.result == AdActionResult::Error) errors.push_back(e.message);
            events.push_back(ToString(e.result) + " " + e.adUnitId + " " + e.placement);
        }));
        return module;
    }
    Lines Take() { return std::exchange(events, {}); }
    // Gives the network's own word for the unit's state, or "unknown" if the network has no unit
    // with this id.
    std::string UnitState(const std::string& id) const {
        for (const auto& unit : network->Units())
            if (unit.adUnitId == id) return unit.state;
        return "unknown";
    }
    // Milliseconds of game time from a failed load to the reload it starts.
    int ReloadDelay(const std::string& id) {
        // Each frame is 1 ms long and the state is read after it, so a delay of 2 ms returns 2.
        // The failure must have been answered before the call, since a load still running would
        // return 1 at once. The limit of 100 lies above the longest delay expected here, 64, and
        // -1 means that no reload began.
        for (int ms = 1; ms <= 100; ++ms) {
            Frame(0.001f);
            if (UnitState(id) == "loading") return ms;
        }
        return -1;
    }

    std::vector<Engine::Rx::Disposable> subscriptions;
    Lines events;
    Lines errors;
    std::vector<nlohmann::ordered_json> records;
};

TEST_F(AdsModulesTest, FailedLoadsRetryAfterGrowingDelaysAndASuccessStartsTheCountAgain) {
    InterstitialAdsModule module(settings);
    Watch(module);
    // Seven failures to walk through the delays, one success to reset the count, and one more
    // failure to show that it was reset.
    network->ScriptLoads(AdFormat::Interstitial,
                         {false, false, false, false, false, false, false, true, false});
    module.Load();
    EXPECT_FALSE(module.IsAvailable());
    std::vector<int> delays;
    for (int failure = 0; failure < 7; ++failure) {
        Frame();  // the load answers
        delays.push_back(ReloadDelay(InterstitialId));
    }
    // The delay doubles with each failure in a row, from 2 ms up to 64 ms at the sixth, and the
    // seventh stays at 64.
    EXPECT_EQ(delays, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_FALSE(module.IsAvailable()) << "a failed load leaves it as it was";
    // The eighth load, started by the last ReloadDelay, answers here with the scripted success.
    Frame();
    EXPECT_TRUE(module.IsAvailable());
    module.Show("enter_menu");
    network->Close(AdFormat::Interstitial);
    Frame();  // the close loads again, and that load fails
    Frame();
    EXPECT_EQ(ReloadDelay(InterstitialId), 2) << "the success reset the count";
    // Seven failures before the success and one after it. The first seven events are those errors,
    // so the event at index 7 is the first Loaded.
    ASSERT_EQ(errors.size(), 8u);
    EXPECT_EQ(errors[0], "No fill Info: LocalAdNetwork: no advertisement for this request (fill rate 1)");
    EXPECT_EQ(Take()[7], "Loaded inter-unit ");
}

TEST_F(AdsModulesTest, AReloadWaitsInScaledTimeSoNotWhileTheGameIsStopped) {
    RewardedAdsModule module(settings);
    network->ScriptLoads(AdFormat::Rewarded, {false});
    module.Load();
    Engine::Time::SetTimeScale(0.f);
    Frame();
    // Ten seconds of real time pass, but at time scale 0 the game time does not move. Once the
    // scale is back at 1 the reload still needs its full 2 ms, so none of the stopped time was
    // counted.
    for (int i = 0; i < 10; ++i) Frame(1.f);
    EXPECT_EQ(UnitState(RewardedId), "load failed");
    Engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(ReloadDelay(RewardedId), 2);
}

TEST_F(AdsModulesTest, AnInterstitialStopsTheGameAndItsCloseReportsClickedOrWatched) {
    InterstitialAdsModule module(settings);
    Watch(module);
    module.Load();
    Frame();
    module.Show("level_start");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
    // No frame has run since the show, yet the expected list below has RevenuePaid ahead of
    // Clicked.
    network->Click(AdFormat::Interstitial);
    network->Close(AdFormat::Interstitial);
    Frame();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(UnitState(InterstitialId), "loading") << "the close starts the next load";
    Frame();
    module.Show("enter_menu");
    network->Close(AdFormat::Interstitial);
    Frame();
    // Each show ends in one closing event: the clicked one gives Clicked and no Watched, the other
    // gives Watched. The second Loaded comes from the load that the first close started.
    EXPECT_EQ(Take(), (Lines{"Loaded inter-unit ", "Show inter-unit level_start",
                             "RevenuePaid inter-unit level_start", "Clicked inter-unit level_start",
                             "Loaded inter-unit ", "Show inter-unit enter_menu",
                             "RevenuePaid inter-unit enter_menu", "Watched inter-unit enter_menu"}));
}

// A show that fails is no watch: the interstitial reports an error (no cooldown starts), the
// rewarded advertisement a cancel.
TEST_F(AdsModulesTest, AShowThatFailsToDisplayGivesTheTimeBackReloadsAndReportsNoWatch) {
    InterstitialAdsModule interstitial(settings);
    RewardedAdsModule rewarded(settings);
    Watch(interstitial);
    Watch(rewarded);
    interstitial.Load();
    rewarded.Load();
    Frame();
    // Drops the two Loaded events so that the comparison below starts at the shows.
    Take();
    network->FailNextShow(AdFormat::Interstitial);
    interstitial.Show("level_finish");
    // The time stops in the call to Show itself, before the network has reported that the display
    // failed; the frame further down delivers the failure and brings the scale back to 1.
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
    network->FailNextShow(AdFormat::Rewarded);
    rewarded.Show("lost");
    Frame();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f) << "the game never stays frozen";
    EXPECT_EQ(Take(), (Lines{"Show inter-unit level_finish", "Show rewarded-unit lost",
                             "Error inter-unit level_finish", "Cancelled rewarded-unit lost"}));
    // The failed shows started new loads, and this frame lets them answer.
    Frame();
    EXPECT_TRUE(interstitial.IsAvailable());
    EXPECT_TRUE(rewarded.IsAvailable());
}

TEST_F(AdsModulesTest, ARewardedCloseReportsCancelledOnlyWhenNothingWasWatched) {
    auto s = NetworkSettings();
    s.rewardCountdown = 100;  // the reward comes only when a case grants it
    UseNetwork(s);
    RewardedAdsModule module(settings);
    Watch(module);
    struct Case {
        const char* name;
        bool revenue;
        bool reward;
        Lines events;
    };
    // Revenue already counts as something watched, so a close after it adds no event, and neither
    // does a close after the reward. Only the first case, with neither of them, ends in Cancelled.
    const Case cases[] = {
        {"closed before anything was reported",
         false,
         false,
         {"Show rewarded-unit shop", "Cancelled rewarded-unit shop"}},
        {"closed after its revenue",
         true,
         false,
         {"Show rewarded-unit shop", "RevenuePaid rewarded-unit shop"}},
        {"rewarded",
         true,
         true,
         {"Show rewarded-unit shop", "RevenuePaid rewarded-unit shop", "RewardReceived rewarded-unit shop"}},
    };
    const Engine::AdInfo ad{RewardedId, "REWARDED", "LocalAdNetwork", "", "shop", "c1", 0.03, "exact"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        module.Load();
        Frame();
        Take();
        // A scale other than 1 shows two things: the show leaves it alone, and the close sets it
        // to 1 and not back to 0.5.
        Engine::Time::SetTimeScale(0.5f);
        module.Show("shop");
        EXPECT_EQ(Engine::Time::TimeScale(), 0.5f) << "a rewarded show does not stop the game";
        // The revenue is reported on a frame, so leaving the frame out gives the case without it.
        if (c.revenue) Frame();
        if (c.reward) network->Rewarded.RewardReceived.Invoke(RewardedId, {"coins", 1}, ad);
        if (c.revenue) {
            network->Close(AdFormat::Rewarded);
            Frame();
        } else {
            // Raised by hand because a frame, which a real close needs to be delivered, would
            // bring the revenue in first.
            network->Rewarded.Hidden.Invoke(RewardedId, ad);
        }
        EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
        EXPECT_EQ(Take(), c.events);
        // In the first case only the event was raised and the advertisement is still open in the
        // network, so it is closed for real before the next case loads.
        network->Close(AdFormat::Rewarded);
        Frame();
    }
}

TEST_F(AdsModulesTest, TheRevenueRecordHasItsElevenTextKeysInOrderAndTheCulturesDecimals) {
    Engine::Application::SetVersion("1.4.2");
    Engine::Application::SetDefaultLocaleProvider([] { return Engine::LocaleInfo{"de", "DE"}; });
    BannerAdsModule banner(settings);
    Watch(banner);
    banner.Load();
    // Show comes before the load has answered; of the two frames that follow, both are run before
    // the single revenue record is checked.
    banner.Show("");
    Frame();
    Frame();
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records[0];
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    // The comparison covers the order as well as the names, which works because the record was
    // parsed into an ordered JSON object.
    EXPECT_EQ(keys,
              (Lines{"adUnitIdentifier", "ad_format", "location", "currency", "id", "max_ad_unit_id",
                     "networkName", "third_party_ad_placement_id", "app_version", "user_segment", "value"}));
    EXPECT_EQ(record["adUnitIdentifier"], BannerId);
    EXPECT_EQ(record["ad_format"], "banner");
    EXPECT_EQ(record["location"], "de");
    EXPECT_EQ(record["currency"], "USD");
    EXPECT_EQ(record["id"], "local-banner-1");
    EXPECT_EQ(record["max_ad_unit_id"], BannerId);
    EXPECT_EQ(record["networkName"], "LocalAdNetwork");
    EXPECT_TRUE(record["third_party_ad_placement_id"].is_null()) << "a banner has no placement";
    EXPECT_EQ(record["app_version"], "1.4.2");
    EXPECT_TRUE(record["user_segment"].is_null());
    // The revenue of 0.0005 from the network settings, written as text with the decimal comma of
    // the German locale. A reader has to parse it under the same culture.
    EXPECT_EQ(record["value"], "0,0005");
}

TEST_F(AdsModulesTest, ABannerIsSetUpAndCreatedAtEachLoadAndCountsAsAvailableAtOnce) {
    settings->enableAdaptiveBanners = true;
    settings->bannerPosition = Engine::BannerPosition::TopCenter;
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        auto s = NetworkSettings();
        s.tablet = tablet;
        UseNetwork(s);
        // The first load fails and the second succeeds, so one pass covers both the creation and
        // the retry.
        network->ScriptLoads(AdFormat::Banner, {false, true});
        BannerAdsModule banner(settings);
        banner.Load();
        EXPECT_TRUE(banner.IsAvailable()) << "without waiting for the load";
        const auto* created = network->FindBanner(BannerId);
        ASSERT_NE(created, nullptr);
        // The width follows the device kind set on the network: 728 for a tablet and 320 for a
        // phone.
        EXPECT_EQ(created->width, tablet ? 728.f : 320.f);
        EXPECT_EQ(created->extraParameters, (std::vector<std::pair<std::string, std::string>>{
                                                {"adaptive_banner", "true"},
                                                {"force_banner", "false"},
                                                {"should_stop_auto_refresh_on_ad_expand", "true"}}));
        EXPECT_EQ(created->backgroundColor, Engine::Color::White());
        EXPECT_EQ(created->position, Engine::BannerPosition::TopCenter);
        EXPECT_TRUE(created->loading);

        Frame();  // fails
        EXPECT_TRUE(banner.IsAvailable());
        // The banner is looked up again at each check and `created` is not reused, because a load
        // creates the banner anew.
        EXPECT_FALSE(network->FindBanner(BannerId)->loading);
        Frame(0.002f);  // created anew after the first retry delay
        EXPECT_TRUE(network->FindBanner(BannerId)->loading);
        Frame();
        EXPECT_TRUE(network->FindBanner(BannerId)->loaded);
    }
}

TEST_F(AdsModulesTest, AnAdTypeWithoutAUnitIdSettingIsAnErrorNamingIt) {
    class Odd final : public AdsModuleBase {
    public:
        using AdsModuleBase::AdId;
        // The constructor finishes without an error for the unknown type; the exception comes when
        // AdId is called inside the try block. The value 5 matches no unit id in the settings, and
        // the message prints it as a number. The leading :: is needed because the member function
        // AdType hides the type of the same name.
        explicit Odd(std::shared_ptr<const AdsManagement::AdSettings> s) : AdsModuleBase(std::move(s)) {
            InitializeModule();
        }
        ::AdType AdType() const override { return ::AdType(5); }
        void Load() override {}
        void Show(const std::string&) override {}

    protected:
        void InitializeModule() override {}
    };
    Odd odd(settings);
    try {
        (void)odd.AdId();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Id for 5 ad type is not provided!");
    }
}

}  // namespace
