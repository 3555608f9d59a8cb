/*
 * Feeds ad events to the mediator at set times and checks what reaches the analytics and
 * attribution services. Availability events pass a throttle kept in records, one per placement for
 * rewarded ads and a single one for interstitials; started and watch events go out directly.
 * Revenue takes another path: its JSON record is split up and handed to attribution, not to
 * analytics.
 */
#include "Base/AdsManagement/AdsAnalyticsMediator.h"

#include "AdsFixture.h"

namespace {

// The mediator is built anew for each test, after the base fixture whose settings and manager it
// uses, so it starts without records.
class AdsAnalyticsMediatorTest : public AdsFixture {
protected:
    AdsManagement::AdsAnalyticsMediator mediator{settings, analyticsManager};
};

TEST_F(AdsAnalyticsMediatorTest, AvailabilityRepeatsWaitForTheirDelayWhileChangesGoAtOnce) {
    // Interstitial delay 30 s, rewarded 10 s.
    struct Step {
        float time;
        AdType adType;
        const char* placement;
        bool available;
        const char* sent;  // nullptr: throttled
    };
    // A repeat passes once more than the delay has gone by since the last event sent, and a
    // throttled one does not restart the wait: 12.5 is 10.5 s after the event at 2, although 5 and
    // 12 were tried in between. In the same way, the interstitial sent at 21 is still held back at
    // 51 and passes at 51.5.
    const Step steps[] = {
        {2.f, AdType::Rewarded, "lost", true, "rewarded lost success"},
        {5.f, AdType::Rewarded, "lost", true, nullptr},
        {12.f, AdType::Rewarded, "lost", true, nullptr},  // exactly the delay: not yet
        {12.5f, AdType::Rewarded, "lost", true, "rewarded lost success"},
        {13.f, AdType::Rewarded, "lost", false, "rewarded lost not_available"},
        {14.f, AdType::Rewarded, "shop", false, "rewarded shop not_available"},  // its own record
        {15.f, AdType::Rewarded, "lost", false, nullptr},
        {15.f, AdType::Rewarded, "Lost", false, "rewarded lost not_available"},  // records match exactly
        // The first interstitial record is a copy of the first rewarded one (available), and every
        // rewarded event restamped it (last at 15).
        {20.f, AdType::Interstitial, "enter_menu", true, nullptr},
        {21.f, AdType::Interstitial, "level_start", false, "interstitial level_start not_available"},
        {30.f, AdType::Interstitial, "enter_menu", false, nullptr},  // one record for all placements
        {51.f, AdType::Interstitial, "LEVEL_FINISH", false, nullptr},
        {51.5f, AdType::Interstitial, "LEVEL_FINISH", false, "interstitial level_finish not_available"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.time << " " << step.placement);
        At(step.time);
        mediator.ProcessAvailabilityEvent(step.adType, step.placement, step.available);
        const Lines sent = TakeEvents();
        // Placements go out in lower case although the records keep the exact spelling, so "Lost"
        // gets a record of its own but is sent as "lost". The final "true" is the connection
        // state.
        if (step.sent)
            EXPECT_EQ(sent, (Lines{std::string("video_ads_available ") + step.sent + " true"}));
        else
            EXPECT_TRUE(sent.empty()) << sent.front();
    }
    // The three records are "lost", "shop" and "Lost"; throttled repeats add none.
    ASSERT_EQ(mediator.RewardedRecords().size(), 3u);
    EXPECT_EQ(mediator.RewardedRecords()[0]->placement, "lost");
    EXPECT_EQ(mediator.InterstitialRecord()->placement, "lost") << "the copy keeps its placement";
}

TEST_F(AdsAnalyticsMediatorTest, EventsCarryTheirFourKeysInOrderWithTheConnectionReadAtSendTime) {
    mediator.ProcessStartedEvent(AdType::Interstitial, "Enter_Menu");
    // The provider changes between events, so a connection state remembered from an earlier event
    // would give the wrong last value. A carrier network counts as connected.
    Engine::Application::SetReachabilityProvider([] { return Engine::NetworkReachability::NotReachable; });
    mediator.ProcessWatchEvent(AdType::Rewarded, "WIN", "canceled");
    Engine::Application::SetReachabilityProvider(
        [] { return Engine::NetworkReachability::ReachableViaCarrierDataNetwork; });
    mediator.ProcessAvailabilityEvent(AdType::Rewarded, "shop", false);
    EXPECT_EQ(TakeEvents(), (Lines{"video_ads_started interstitial enter_menu start true",
                                   "video_ads_watch rewarded win canceled false",
                                   "video_ads_available rewarded shop not_available true"}));
    // The text lines above show the values alone, so the keys and their order are checked on the
    // raw attributes.
    for (const auto& [name, attributes] : analytics->events) {
        std::vector<std::string> keys;
        for (const auto& entry : attributes) keys.push_back(entry.key);
        EXPECT_EQ(keys, (Lines{"ad_type", "placement", "result", "connection"})) << name;
    }
    EXPECT_EQ(analytics->flushes, 0) << "advertisement events never flush the buffer";
}

TEST_F(AdsAnalyticsMediatorTest, ARevenueRecordReachesTheAttributionServiceAsItsEntries) {
    // Written and read under the same culture, one with a decimal comma here.
    Engine::Application::SetDefaultLocaleProvider([] { return Engine::LocaleInfo{"de", "AT"}; });
    // The value "0,0125" has to be parsed with the decimal comma of the locale set above to give
    // 0.0125.
    mediator.ProcessRevenueEvent(
        R"({"adUnitIdentifier":"u","ad_format":"rewarded","location":"de","currency":"USD","id":"c7",)"
        R"("max_ad_unit_id":"u","networkName":"LocalAdNetwork","third_party_ad_placement_id":"lost",)"
        R"("app_version":"1.0.0","user_segment":null,"value":"0,0125"})");
    // The next line reads the first entry, so a missing one has to end the test here.
    ASSERT_EQ(attribution->revenues.size(), 1u);
    const auto& [data, parameters] = attribution->revenues[0];
    EXPECT_EQ(data.monetizationNetwork, "LocalAdNetwork");
    EXPECT_DOUBLE_EQ(data.eventRevenue, 0.0125);
    EXPECT_EQ(data.currencyIso4217Code, "USD");
    // Currency, network name and value move into the typed fields and leave the parameters. The
    // other entries keep their order, and the null segment is passed on rather than dropped.
    EXPECT_EQ(
        parameters.ToJson(),
        R"({"adUnitIdentifier":"u","ad_format":"rewarded","location":"de","id":"c7","max_ad_unit_id":"u",)"
        R"("third_party_ad_placement_id":"lost","app_version":"1.0.0","user_segment":null})");
    EXPECT_TRUE(analytics->lines.empty()) << "revenue is no app-analytics event";
}

}  // namespace
