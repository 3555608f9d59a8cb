/*
 * Checks what the mediator hands to the app analytics service: event names, entries in order,
 * normalised text, flushes and errors. The fixture installs a recording service and builds the
 * mediator over a manager with two implementors, and the tests read the recorded events back. A
 * level finish depends on an earlier level start, whose data the mediator holds until a finish has
 * been sent. The settings object is shared, so a test can turn its switches after construction.
 */
#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"

#include <functional>
#include <stdexcept>

#include "AnalyticsFixture.h"
#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"
#include "Base/IntegrationsDataProvider.h"

namespace {

using AnalyticsManagement::GameAnalyticsMediator;
using AnalyticsManagement::GameResult;
using Entries = std::vector<std::pair<std::string, std::string>>;

class GameAnalyticsMediatorTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The fixture keeps its own pointer to the service, which lets the tests read the recorded
        // calls afterwards.
        Engine::AppAnalytics::SetService(service);
    }

    // What reached the service, flattened: the name, then each entry in order.
    static Entries Flat(const RecordingAppAnalytics::Event& event) {
        Entries out;
        // An entry without a value shows as "<null>", which keeps it apart from an empty string.
        for (const auto& e : event.attributes) out.emplace_back(e.key, e.value.value_or("<null>"));
        return out;
    }
    // Needs at least one recorded call, since back() on an empty list is undefined.
    bool FlushedAfterLastEvent() const { return service->calls.back() == "SendEventsBuffer"; }

    // The order of these members matters, as they are built from top to bottom: the implementors
    // take the settings, the manager takes the implementors, and the mediator takes the manager,
    // settings and data.
    std::shared_ptr<RecordingAppAnalytics> service = std::make_shared<RecordingAppAnalytics>();
    std::shared_ptr<AnalyticsManagement::AnalyticsSettings> settings =
        std::make_shared<AnalyticsManagement::AnalyticsSettings>();
    AnalyticsManagement::Implementors::AppsflyerImplementor appsflyer{settings};
    AnalyticsManagement::Implementors::AppmetricaImplementor appmetrica{settings};
    AnalyticsManagement::AnalyticsManager manager{appsflyer, appmetrica};
    IntegrationsDataProvider data;
    GameAnalyticsMediator mediator{manager, settings, data};
};

TEST_F(GameAnalyticsMediatorTest, EveryEventHasItsNameKeysInOrderValuesAndFlush) {
    // One row is one call and the exact event it must produce. Entries are compared as a sequence,
    // so a key that moves fails the test just as a wrong value does.
    struct Case {
        const char* what;
        std::function<void(GameAnalyticsMediator&)> send;
        const char* name;
        Entries entries;
        bool flush;
    };
    // The order of the rows matters: "level finish" takes its first six entries from the start
    // sent by the row before it, and without that start the call would throw. Stage names are
    // padded to two digits, so 7 gives "07" while 123 stays "123".
    const Case cases[] = {
        {"level start",
         [](auto& m) { m.SendLevelStart(12, " Level 1", 40, 2); },
         "level_start",
         {{"level_number", "12"},
          {"level_name", "level_1"},
          {"level_count", "40"},
          {"level_loop", "2"},
          {"level_random", "0"},
          {"level_type", "normal"}},
         true},
        {"level finish",
         [](auto& m) { m.SendLevelFinish(GameResult::Game_Closed, 35, 50, 1); },
         "level_finish",
         {{"level_number", "12"},
          {"level_name", "level_1"},
          {"level_count", "40"},
          {"level_loop", "2"},
          {"level_random", "0"},
          {"level_type", "normal"},
          {"result", "game_closed"},
          {"time", "35"},
          {"progress", "50"},
          {"continue", "1"}},
         true},
        {"skin unlock",
         [](auto& m) { m.SendSkinUnlock("weapon", "Skin Golden Knife", "common", "Random_Ads"); },
         "skin_unlock",
         {{"skin_type", "weapon"},
          {"skin_name", "skin_golden_knife"},
          {"skin_rarity", "common"},
          {"unlock_type", "random_ads"}},
         true},
        {"technical",
         [](auto& m) { m.SendTechnicalEvent("01_integrations_initialized"); },
         "technical",
         {{"step_name", "01_integrations_initialized"}, {"first_start", "true"}},
         false},
        {"stage start",
         [](auto& m) { m.SendStageStart(7, 3); },
         "stage_start",
         {{"stage_number", "7"}, {"stage_name", "07"}, {"stage_count", "3"}},
         true},
        {"stage finish",
         [](auto& m) { m.SendStageFinish(123, GameResult::Win, 4, 9, 100); },
         "stage_finish",
         {{"stage_number", "123"},
          {"stage_name", "123"},
          {"stage_count", "4"},
          {"result", "win"},
          {"time", "9"},
          {"progress", "100"}},
         true},
        {"tutorial",
         [](auto& m) { m.TrackTutorialStep("Swipe Up"); },
         "tutorial",
         {{"step_name", "step_swipe_up"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the recording is cleared between rows; the mediator lives on, and with it the level
        // start it holds.
        service->calls.clear();
        service->events.clear();
        c.send(mediator);
        // Stops here when nothing was recorded, because the next lines index the first event.
        ASSERT_EQ(service->events.size(), 1u);
        EXPECT_EQ(service->events[0].name, c.name);
        EXPECT_EQ(Flat(service->events[0]), c.entries);
        EXPECT_EQ(FlushedAfterLastEvent(), c.flush);
    }
    // The technical event's first_start is true only once per device.
    mediator.SendTechnicalEvent("01_integrations_initialized");
    // The table has already sent this step once, with "true", so this second send must end in
    // "false".
    EXPECT_EQ(Flat(service->events.back()).back(),
              (std::pair<std::string, std::string>{"first_start", "false"}));
}

TEST_F(GameAnalyticsMediatorTest, NormalisationLowersTrimsAndJoinsWithUnderscores) {
    // White space is trimmed at the ends only, and inner spaces are replaced one for one, so the
    // two spaces in the second case give two underscores. Lowering covers accented and Cyrillic
    // letters too. The "\xFF" literals are split because a hex escape would otherwise take the
    // following "B" or "b" as another digit.
    const std::pair<const char*, const char*> cases[] = {
        {"  Level 1 ", "level_1"},
        {"\tÉPÉE  Noire\n", "épée__noire"},
        {"Меч", "меч"},
        {"a\tb", "a\tb"},            // only U+0020 becomes "_"
        {"\xC2\xA0x\xC2\xA0", "x"},  // no-break spaces are white space too
        {"   ", ""},
        {"A\xFF"
         "B",
         "a\xFF"
         "b"},  // a malformed byte is kept as it came
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GameAnalyticsMediator::ProcessString(text), expected);
    }
    // The event name, the key and the value all pass through the same normalisation. The last
    // argument is false, so no common data is put in front.
    mediator.SendEvent(" My Event", {{"Some Key", "Some Value"}}, false, false);
    EXPECT_EQ(service->events.back().name, "my_event");
    EXPECT_EQ(Flat(service->events.back()), (Entries{{"some_key", "some_value"}}));
}

TEST_F(GameAnalyticsMediatorTest, ProgressOutOfRangeSendsNothingAndKeepsTheStartForALaterFinish) {
    mediator.SendLevelStart(3, "Level_03", 5, 0);
    // The values just outside the range on either side; the message is checked too, hence the try
    // block in place of EXPECT_THROW.
    for (int bad : {-1, 101}) {
        SCOPED_TRACE(bad);
        try {
            mediator.SendLevelFinish(GameResult::Lose, 10, bad, 0);
            FAIL() << "out of range must throw";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Progress must be value between 0 and 100");
        }
    }
    // The one event is the level start, so neither rejected finish reached the service.
    EXPECT_EQ(service->events.size(), 1u);
    for (int edge : {0, 100}) {
        // A new start is needed in each round, because a finish that succeeds uses up the held
        // one.
        mediator.SendLevelStart(3, "Level_03", 5, 0);
        mediator.SendLevelFinish(GameResult::Lose, 10, edge, 0);
        EXPECT_EQ(service->events.back().name, "level_finish");
        EXPECT_EQ(service->events.back().attributes.Find("level_name")->value(), "level_03");
        EXPECT_EQ(service->events.back().attributes.Find("progress")->value(), std::to_string(edge));
    }
    EXPECT_FALSE(mediator.HasCachedLevelStart()) << "forgotten once sent";
    // std::out_of_range is itself a std::logic_error, so the progress of 100 matters: being in
    // range, it leaves the missing start as the cause.
    EXPECT_THROW(mediator.SendLevelFinish(GameResult::Win, 1, 100, 0), std::logic_error);
}

TEST_F(GameAnalyticsMediatorTest, KeysThatMeetAfterNormalisationAndNullValuesAreErrors) {
    // "Key" and "key " differ as given and both become "key", so the clash shows only after
    // normalisation.
    EXPECT_THROW(mediator.SendEvent("e", {{"Key", "1"}, {"key ", "2"}}, true, false), std::invalid_argument);
    EXPECT_THROW(mediator.SendEvent("e", {{"key", std::nullopt}}, true, false), std::invalid_argument);
    // Both calls fail before anything is sent, not after a partial event.
    EXPECT_TRUE(service->events.empty());
}

TEST_F(GameAnalyticsMediatorTest, CommonDataComesFirstAsItIsAndFollowsTheSwitches) {
    Engine::KeyValueStore::Instance().SetInt("level_number", 4);
    // The mediator already exists at this point; the switches still take effect because it shares
    // this settings object.
    settings->sendSoftCurrency = true;
    settings->sendInAppParameters = true;
    mediator.SendEvent("e", {{"Extra", "X"}}, false, true);
    // Common values keep their capitals, as in "LevelName", while the caller's "Extra" and "X" are
    // lowered and come last.
    EXPECT_EQ(Flat(service->events.back()), (Entries{{"level_number", "4"},
                                                     {"level_name", "LevelName"},
                                                     {"level_loop", "LevelLoop"},
                                                     {"level_count", "LevelCountValue"},
                                                     {"soft_balance", "SoftBalanceValue"},
                                                     {"subscription", "SubscriptionValue"},
                                                     {"payer", "PayerValue"},
                                                     {"extra", "x"}}));
    // "Level Name" becomes "level_name", which the common data has already taken.
    EXPECT_THROW(mediator.SendEvent("e", {{"Level Name", "x"}}, false, true), std::invalid_argument);
}

}  // namespace
