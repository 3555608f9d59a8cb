/*
 * Checks how the two analytics adapters pass events and advertisement revenue to their services,
 * and how each of them starts. AppmetricaImplementor forwards events and becomes ready when its
 * service reports the activation; AppsflyerImplementor forwards revenue and is ready when
 * Initialize returns. Sending revenue takes entries out of the record it is given, so the manager
 * hands over a copy. Revenue amounts travel as text in the current culture, which the tests set
 * before they build or parse a record.
 */
#include <stdexcept>

#include "AnalyticsFixture.h"
#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsMarker.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"
#include "core/Scene.h"
#include "services/LocalAttribution.h"

namespace {

using AnalyticsManagement::Implementors::AppmetricaImplementor;
using AnalyticsManagement::Implementors::AppsflyerImplementor;
using Engine::LogLevel;

// The revenue record as the advertisement modules build it: eleven entries in this order.
Engine::AttributeMap RevenueRecord(std::string value) {
    // The value is passed as text so that a test can choose its decimal separator or break it on
    // purpose. The user_segment entry is present with a null value, which is different from a
    // missing entry and still gets passed on.
    return {{"adUnitIdentifier", "unit-r"},
            {"ad_format", "rewarded"},
            {"location", "de"},
            {"currency", "USD"},
            {"id", "creative-7"},
            {"max_ad_unit_id", "unit-r"},
            {"networkName", "TestNetwork"},
            {"third_party_ad_placement_id", "lost"},
            {"app_version", "1.0.0"},
            {"user_segment", std::nullopt},
            {"value", std::move(value)}};
}

class AnalyticsAdaptersTest : public AnalyticsFixture {
protected:
    // The base set-up runs first and the test's own service and culture are put in after it. With
    // en-US, amounts such as "0.5" parse; tests that need a decimal comma switch the culture
    // themselves.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        settings->appsflyerDevKey = "dev-key";
        settings->appsflyerAppId = "com.example.game";
        settings->appmetricaApiKey = "api-key";
        Engine::AppAnalytics::SetService(appAnalytics);
        SetCulture("en", "US");
    }
    static void SetCulture(std::string language, std::string country) {
        // The strings are captured by value because the provider is called long after this
        // function has returned.
        Engine::Application::SetDefaultLocaleProvider([=] {
            return std::optional<Engine::LocaleInfo>(Engine::LocaleInfo{language, country});
        });
    }

    std::shared_ptr<AnalyticsManagement::AnalyticsSettings> settings =
        std::make_shared<AnalyticsManagement::AnalyticsSettings>();
    std::shared_ptr<RecordingAppAnalytics> appAnalytics = std::make_shared<RecordingAppAnalytics>(&log);
};

TEST_F(AnalyticsAdaptersTest, EachEventIsOneInfoLineWrittenAfterTheServiceHasIt) {
    AppmetricaImplementor adapter(settings);
    adapter.SendEvent("level_start", {{"level_number", "1"}, {"level_name", "level_01"}});
    ASSERT_EQ(appAnalytics->events.size(), 1u);
    // The recorder notes how many log lines existed when the event arrived. Zero here, with one
    // line in the log afterwards, proves that the service was called before the line was written.
    EXPECT_EQ(appAnalytics->events[0].logLinesBefore, 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(
        log.Lines()[0].text,
        R"(AppmetricaImplementor: Send event: level_start; Data: {"level_number":"1","level_name":"level_01"})");
}

TEST_F(AnalyticsAdaptersTest, AppAnalyticsStartActivatesWithTheDeviceIdentifierThenFlushesAndResumes) {
    Engine::KeyValueStore::Instance().SetString("deviceid", "stored-id");
    Engine::Application::SetVersion("2.4.1");
    AppmetricaImplementor adapter(settings);
    Engine::Task<> start = adapter.Initialize();
    // The activation happens inside the call to Initialize, before any frame, so the configuration
    // can be read at once.
    ASSERT_TRUE(appAnalytics->config.has_value());
    const Engine::AppAnalyticsConfig& c = *appAnalytics->config;
    EXPECT_EQ(c.ApiKey, "api-key");
    EXPECT_EQ(c.AppVersion, "2.4.1");
    EXPECT_EQ(c.SessionTimeout, 100);
    EXPECT_EQ(c.LocationTracking, false);
    EXPECT_EQ(c.Logs, true);
    EXPECT_EQ(c.FirstActivationAsUpdate, false);
    EXPECT_EQ(c.StatisticsSending, true);
    EXPECT_EQ(c.UserProfileID, "stored-id");
    // These entries are optional and the test checks that they hold no value at all, which is
    // different from holding false.
    EXPECT_FALSE(c.DeviceLocation || c.CrashReporting || c.PreloadInfoTrackingId || c.AppForKids ||
                 c.RevenueAutoTrackingEnabled)
        << "left to the service's defaults";

    // A frame alone does not move the start on: until the service reports its activation, Activate
    // stays the only call.
    Frame();
    EXPECT_FALSE(adapter.Initialized());
    EXPECT_EQ(appAnalytics->calls, (std::vector<std::string>{"Activate"}));
    appAnalytics->RaiseActivation();
    EXPECT_TRUE(adapter.Initialized()) << "ready as soon as the service reports it";
    // Readiness does not wait for the rest of the start. The flush and the resume are checked
    // after this frame, when the task has completed as well.
    Frame();
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(appAnalytics->calls,
              (std::vector<std::string>{"Activate", "SendEventsBuffer", "ResumeSession"}));
}

TEST_F(AnalyticsAdaptersTest, AdRevenuePassesTheEightRemainingEntriesInRecordOrder) {
    auto attribution = std::make_shared<RecordingAttribution>();
    Engine::Attribution::SetService(attribution);
    AppsflyerImplementor adapter(settings);  // never started: sending does not need it

    SetCulture("de", "DE");  // the record was written with a decimal comma
    Engine::AttributeMap record = RevenueRecord("0,0125");
    // Taken before the call because sending removes entries from the record, while the log line is
    // expected to show all eleven of them.
    const std::string whole = record.ToJson();
    adapter.SendAdRevenue(record);
    EXPECT_EQ(
        log.Texts(LogLevel::Info),
        std::vector<std::string>{"AppsflyerImplementor: Send event: af log ad revenue; Data: " + whole});
    // The name, the amount and the currency go into the typed revenue data and are taken out of
    // the caller's record, so they are not sent twice. That leaves 11 - 3 = 8 entries as
    // parameters.
    EXPECT_FALSE(record.Contains("networkName") || record.Contains("value") || record.Contains("currency"));

    ASSERT_EQ(attribution->revenues.size(), 1u);
    const auto& sent = attribution->revenues[0];
    EXPECT_EQ(sent.data.monetizationNetwork, "TestNetwork");
    EXPECT_EQ(sent.data.mediationNetwork, Engine::MediationNetwork::ApplovinMax);
    EXPECT_EQ(sent.data.currencyIso4217Code, "USD");
    // "0,0125" under the German culture is read as 0.0125.
    EXPECT_DOUBLE_EQ(sent.data.eventRevenue, 0.0125);
    std::vector<std::string> keys;
    for (const auto& e : sent.parameters) keys.push_back(e.key);
    // The remaining keys keep the order of the record; removing three of them does not shuffle the
    // others.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"adUnitIdentifier", "ad_format", "location", "id", "max_ad_unit_id",
                                        "third_party_ad_placement_id", "app_version", "user_segment"}));
}

// A network that does not report its name still gets its revenue sent, under an empty name.
TEST_F(AnalyticsAdaptersTest, RevenueWithANullNetworkNameIsSentWithAnEmptyName) {
    auto attribution = std::make_shared<RecordingAttribution>();
    Engine::Attribution::SetService(attribution);
    AppsflyerImplementor adapter(settings);
    Engine::AttributeMap record = RevenueRecord("0.5");
    // The entry stays in the record and holds null. Removing it altogether is an error, as the
    // next test shows.
    record.Set("networkName", std::nullopt);
    adapter.SendAdRevenue(record);
    ASSERT_EQ(attribution->revenues.size(), 1u);
    EXPECT_EQ(attribution->revenues[0].data.monetizationNetwork, "");
    EXPECT_DOUBLE_EQ(attribution->revenues[0].data.eventRevenue, 0.5);
    EXPECT_FALSE(record.Contains("networkName"));
}

TEST_F(AnalyticsAdaptersTest, ABrokenRevenueRecordIsAnErrorWithNothingLoggedOrReported) {
    auto attribution = std::make_shared<RecordingAttribution>();
    Engine::Attribution::SetService(attribution);
    AppsflyerImplementor adapter(settings);
    Engine::AttributeMap noNetwork = RevenueRecord("0.5");
    noNetwork.Remove("networkName");
    Engine::AttributeMap noValue = RevenueRecord("0.5");
    noValue.Set("value", std::nullopt);
    // The cases cover a missing entry, a null amount and texts that are not a plain number in
    // en-US. "1.5x" fails because the whole text has to parse, and "1.234,5" because it is written
    // for another culture. Each record is a copy, so one case cannot affect the next.
    for (Engine::AttributeMap record : {noNetwork, noValue, RevenueRecord("abc"), RevenueRecord("1.5x"),
                                        RevenueRecord(""), RevenueRecord("NaN"), RevenueRecord("1.234,5")}) {
        SCOPED_TRACE(record.ToJson());
        const Engine::AttributeMap before = record;
        EXPECT_THROW(adapter.SendAdRevenue(record), std::invalid_argument);
        // The record is checked completely before anything is removed from it, so a failed call
        // leaves it as it was.
        EXPECT_EQ(record, before);
    }
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(attribution->revenues.empty());
    SetCulture("de", "DE");
    // An exponent is accepted along with the comma: "1,5E-05" is 0.000015. The same function
    // refuses "0.5" here, since a point is not the German decimal separator.
    EXPECT_DOUBLE_EQ(AppsflyerImplementor::ParseRevenue("1,5E-05"), 1.5e-05);
    EXPECT_THROW(AppsflyerImplementor::ParseRevenue("0.5"), std::invalid_argument)
        << "not this culture's separator";
    SetCulture("en", "US");
    // A negative amount parses, so the check is for a finite number and not for its sign.
    EXPECT_DOUBLE_EQ(AppsflyerImplementor::ParseRevenue("-2"), -2.0);
    EXPECT_THROW(AppsflyerImplementor::ParseRevenue("inf"), std::invalid_argument);
}

TEST_F(AnalyticsAdaptersTest, TheManagerGivesEveryRevenueAdapterItsOwnCopyAndEventsOnlyToAppAnalytics) {
    auto attribution = std::make_shared<RecordingAttribution>();
    Engine::Attribution::SetService(attribution);
    AppsflyerImplementor appsflyer(settings);
    AppmetricaImplementor appmetrica(settings);
    AnalyticsManagement::AnalyticsManager manager(appsflyer, appmetrica);

    const Engine::AttributeMap record = RevenueRecord("0.25");
    manager.SendAdRevenueEvent(record);
    // The manager takes a const record, and all eleven entries are still there although the
    // adapter removes three from what it receives.
    EXPECT_EQ(record.Size(), 11u);
    EXPECT_EQ(attribution->revenues.size(), 1u);
    EXPECT_TRUE(appAnalytics->events.empty()) << "revenue goes only to the attribution service";

    manager.SendEvent("video_ads_watch", {{"ad_type", "Rewarded"}}, false);
    manager.SendEvent("level_start", {}, true);
    // The last argument of SendEvent decides on the flush: the first event was sent with false and
    // has none, the second with true and is followed by SendEventsBuffer.
    EXPECT_EQ(appAnalytics->calls, (std::vector<std::string>{"ReportEvent video_ads_watch",
                                                             "ReportEvent level_start", "SendEventsBuffer"}));
    EXPECT_EQ(appAnalytics->events[0].attributes.Find("ad_type")->value(), "Rewarded") << "sent as built";
    EXPECT_EQ(attribution->revenues.size(), 1u);
}

TEST_F(AnalyticsAdaptersTest, AttributionStartRunsEverySetUpStepAndIsReadyWhenItReturns) {
    auto attribution = std::make_shared<Engine::LocalAttribution>();
    Engine::Attribution::SetService(attribution);
    // The debug build is what the later checks for debug mode, the purchase connector's sandbox
    // and the debug flag of advertisement revenue depend on, so it is set before the start.
    Engine::Application::SetDebugBuild(true);
    settings->purchaseConnectorEnabled = true;
    settings->appsflyerAdRevenueEnabled = true;
    // The scene has to exist before Initialize, which puts an object named "Appsflyer" into it.
    Engine::Scene scene;
    AppsflyerImplementor adapter(settings);

    Engine::Task<> start = adapter.Initialize();
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(adapter.Initialized());
    // Keeps just the lines with the adapter's own prefix, so other Info lines in the same capture
    // do not disturb the comparison.
    std::vector<std::string> own;
    for (const auto& line : log.Texts(LogLevel::Info))
        if (line.starts_with("AppsflyerImplementor: ")) own.push_back(line);
    EXPECT_EQ(own, (std::vector<std::string>{"AppsflyerImplementor: Initialize start",
                                             "AppsflyerImplementor: Initialize finished"}));
    Engine::GameObject* object = scene.Find("Appsflyer");
    ASSERT_NE(object, nullptr);
    // The marker component on that object is the one the adapter returns, and the same one is
    // registered with the service as the receiver of its callbacks.
    EXPECT_EQ(object->GetComponent<AnalyticsManagement::AnalyticsMarker>(), adapter.Marker());
    EXPECT_EQ(attribution->CallbackObject(), adapter.Marker());
    EXPECT_EQ(attribution->DevKey(), "dev-key");
    EXPECT_EQ(attribution->AppId(), "com.example.game");
    EXPECT_TRUE(attribution->IsDebug());
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_EQ(attribution->PurchaseConnectorState(), Engine::LocalAttribution::ConnectorState::Observing);
    EXPECT_EQ(attribution->Store(), Engine::PurchaseStore::Google);
    EXPECT_TRUE(attribution->IsPurchaseConnectorSandbox());
    EXPECT_TRUE(Engine::HasFlag(attribution->AutoLogPurchaseRevenue(),
                                Engine::AutoLogPurchaseRevenueOptions::AutoRenewableSubscriptions |
                                    Engine::AutoLogPurchaseRevenueOptions::InAppPurchases));
    EXPECT_TRUE(attribution->PurchaseRevenueValidationListeners());
    EXPECT_TRUE(attribution->IsAdRevenueStarted());
    EXPECT_TRUE(attribution->IsAdRevenueDebug());
}

TEST_F(AnalyticsAdaptersTest, AnEmptyDeveloperKeyIsLoggedByTheSettingsAndTheStartGoesOn) {
    auto attribution = std::make_shared<Engine::LocalAttribution>();
    Engine::Attribution::SetService(attribution);
    // The key is cleared after SetUp filled it in. Its absence costs one error line from the
    // settings, and the start still runs to the end and reports itself ready.
    settings->appsflyerDevKey.clear();
    Engine::Scene scene;
    AppsflyerImplementor adapter(settings);
    Engine::Task<> start = adapter.Initialize();
    EXPECT_TRUE(adapter.Initialized());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"AnalyticsSettings: Appsflyer dev key is null or empty!"});
    // Neither the purchase connector nor advertisement revenue was turned on in the settings of
    // this test, so both steps are left out of the start.
    EXPECT_EQ(attribution->PurchaseConnectorState(), Engine::LocalAttribution::ConnectorState::None);
    EXPECT_FALSE(attribution->IsAdRevenueStarted());
}

}  // namespace
