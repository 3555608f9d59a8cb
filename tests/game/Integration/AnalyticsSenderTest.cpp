/*
 * Feeds the analytics sender with bus signals and real strikes, and checks the level_start,
 * level_finish and skin_unlock events that come out. An event passes from the bus to the sender,
 * then through the mediator and the manager to the analytics service, where a recorder keeps it
 * for the tests to read back. SetUp has to start a level first, because the sender works on the
 * generator and reactor of that level. The last test puts the local file service in the recorder's
 * place and compares the lines written to disk.
 */
#include "Integration/AnalyticsSender.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"
#include "Base/IntegrationsDataProvider.h"
#include "Gameplay/Path.h"
#include "Gameplay/Waypoint.h"
#include "GameplayWorld.h"
#include "Skins/Signals.h"
#include "core/UserDataFolder.h"
#include "services/AppAnalytics.h"
#include "services/LocalAppAnalytics.h"
#include "support/RecordingServices.h"
#include "tasks/TaskScheduler.h"
#include "tasks/TaskSystem.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Common::Signals;

// The helpers are public because the case table reaches them through an AnalyticsSenderTest
// reference from inside a derived test class, where protected access through the base type is
// refused.
class AnalyticsSenderTest : public GameplayWorld {
public:
    void SetUp() override {
        GameplayWorld::SetUp();
        bus.DeclareSignal<Skins::Signals::SkinOwned>();
        Engine::AppAnalytics::SetService(service);
        auto level = Variant("levels/Level_01.json");
        // Two hits win the level, so one counted hit is 1 of 2 and reports a progress of 50, and
        // the second reports 100.
        level->HitCountGoal = 2;
        Start({level});
        // Start has made the generator and the reactor that are dereferenced here, so the sender
        // cannot be built any earlier.
        sender = std::make_unique<Integration::AnalyticsSender>(bus, mediator, profile, *generator, *reactor);
        sender->Initialize();
    }
    void TearDown() override {
        // The sender goes first, while the bus and the level it was built on still exist. One test
        // has already disposed of it by this point, so Dispose must bear a second call.
        sender->Dispose();
        Engine::TaskScheduler::Instance().Reset();
        Engine::AppAnalytics::Reset();
        GameplayWorld::TearDown();
    }

    // Real time passes without the game moving on (the clock is what is under test).
    void Wait(float seconds) { loop->Tick(seconds); }
    void Fire(auto record) { bus.Fire(std::move(record)); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : service->events) names.push_back(e.name);
        return names;
    }
    std::string Value(const std::string& key, int fromEnd = 1) const {
        const auto& attributes = service->events.at(service->events.size() - std::size_t(fromEnd)).attributes;
        const auto* value = attributes.Find(key);
        return value && *value ? **value : "<none>";
    }
    // result, time, progress, continue of the last finish
    Entries Finish() const {
        // The order of the pairs matters, since the case table is compared with this list element
        // by element.
        return {{"result", Value("result")},
                {"time", Value("time")},
                {"progress", Value("progress")},
                {"continue", Value("continue")}};
    }
    // Strikes at the second waypoint, where the blow counts as a hit, then lets a second pass for
    // it to play out. That second also runs on the level clock, so it belongs in the expected
    // times.
    void StrikeGap() {
        const Engine::Vector3 gap = generator->Path()->Waypoints[1]->Position();
        StrikeAt(gap.x, gap.z);
        Tick(1.f);
    }

    std::shared_ptr<RecordingAppAnalytics> service = std::make_shared<RecordingAppAnalytics>();
    // Members are built in the order they are declared: the settings, the implementors that take
    // them, the manager over both implementors, then the mediator. Moving one up would hand a
    // constructor something not yet built.
    std::shared_ptr<AnalyticsManagement::AnalyticsSettings> analyticsSettings =
        std::make_shared<AnalyticsManagement::AnalyticsSettings>();
    AnalyticsManagement::Implementors::AppsflyerImplementor appsflyer{analyticsSettings};
    AnalyticsManagement::Implementors::AppmetricaImplementor appmetrica{analyticsSettings};
    AnalyticsManagement::AnalyticsManager manager{appsflyer, appmetrica};
    IntegrationsDataProvider data;
    AnalyticsManagement::GameAnalyticsMediator mediator{manager, analyticsSettings, data};
    std::unique_ptr<Integration::AnalyticsSender> sender;
};

TEST_F(AnalyticsSenderTest, LevelStartCarriesTheLevelAndTheProfileReadWhenPlayingIsHandled) {
    // The counts are set after SetUp has built the sender, so they reach the event only if the
    // profile is read when Playing arrives.
    profile.SetStartedLevelsCount(7);
    profile.SetLevelsLoop(1);
    Fire(Signals::Playing());
    Fire(Signals::Playing());  // back from the settings popup: nothing new
    ASSERT_EQ(Names(), (std::vector<std::string>{"level_start"}));
    EXPECT_EQ(Value("level_number"), std::to_string(generator->LevelNumber()));
    EXPECT_EQ(Value("level_name"), "level_01");
    EXPECT_EQ(Value("level_count"), "7");
    EXPECT_EQ(Value("level_loop"), "1");
}

// Each stretch of play is cut to whole seconds before it is added, so fractions do not carry over
// a pause.
TEST_F(AnalyticsSenderTest, TheLevelClockCountsWholeSecondsOfEachInterval) {
    struct Case {
        const char* what;
        std::function<void(AnalyticsSenderTest&)> play;
        Entries finish;
    };
    const Case cases[] = {
        {"win after 12.9 s",
         [](auto& t) {
             t.Wait(12.9f);
             t.Fire(Gameplay::Signals::Win());
         },
         {{"result", "win"}, {"time", "12"}, {"progress", "0"}, {"continue", "0"}}},
        {"lose at 10.4 s, restart 30 s later",
         [](auto& t) {
             // No finish is sent on Lost, as the level may still be continued; Restarting sends
             // it. The time stays at the 10 s reached at the loss, without the 30 s spent on the
             // screen.
             t.Wait(10.4f);
             t.Fire(Gameplay::Signals::Lost());
             t.Wait(30.f);
             t.Fire(Signals::Restarting());
         },
         {{"result", "lose"}, {"time", "10"}, {"progress", "0"}, {"continue", "0"}}},
        {"lose at 10.4 s, continue 20 s later, win 5 s after",
         [](auto& t) {
             // After a continue the wait on the game-over screen does count: 10 + 20 + 5 gives 35.
             t.Wait(10.4f);
             t.Fire(Gameplay::Signals::Lost());
             t.Wait(20.f);
             t.Fire(Signals::Continuing());
             t.Fire(Signals::Playing());
             t.Wait(5.f);
             t.Fire(Gameplay::Signals::Win());
         },
         {{"result", "win"}, {"time", "35"}, {"progress", "0"}, {"continue", "1"}}},
        {"paused at 5.5 s, resumed 60 s later, win 3.2 s after",
         [](auto& t) {
             // The 60 s pause is left out: 5.5 s gives 5 and 3.2 s gives 3, together 8.
             t.Wait(5.5f);
             t.Fire(Signals::Paused(true));
             t.Wait(60.f);
             t.Fire(Signals::Paused(false));
             t.Wait(3.2f);
             t.Fire(Gameplay::Signals::Win());
         },
         {{"result", "win"}, {"time", "8"}, {"progress", "0"}, {"continue", "0"}}},
        {"2.7 s, system pause, 3.6 s",
         [](auto& t) {
             // Shows the cut for each stretch: 2 + 3 gives 5, where the plain sum of 6.3 s would
             // give 6.
             t.Wait(2.7f);
             t.Fire(Signals::Paused(true));
             t.Fire(Signals::Paused(false));
             t.Wait(3.6f);
             t.Fire(Gameplay::Signals::Win());
         },
         {{"result", "win"}, {"time", "5"}, {"progress", "0"}, {"continue", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One sender serves the cases in turn, so they also show that a new level starts from
        // zero: the case after the continue expects 0 continues again.
        service->events.clear();
        Fire(Signals::Playing());
        c.play(*this);
        ASSERT_EQ(Names(), (std::vector<std::string>{"level_start", "level_finish"}));
        EXPECT_EQ(Finish(), c.finish);
        EXPECT_FALSE(sender->IsPlaying());
    }
}

TEST_F(AnalyticsSenderTest, AQuitDuringALevelClosesItWithTheProgressSoFar) {
    reactor->Play();  // fires Playing
    StrikeGap();
    ASSERT_EQ(reactor->HitCount(), 1);
    // About a second from the strike and these 4.5 s make 5 whole seconds.
    Wait(4.5f);
    Fire(Gameplay::Signals::Lost());  // on the game-over screen the level still runs
    Fire(Signals::Quiting());
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_start", "level_finish"}));
    EXPECT_EQ(Value("result"), "game_closed");
    EXPECT_EQ(Value("progress"), "50");
    EXPECT_EQ(Value("time"), "5");
    EXPECT_EQ(Value("level_name"), "level_01") << "the finish repeats the start's entries";
}

TEST_F(AnalyticsSenderTest, AWonLevelReportsTheWholeGoalAndAQuitAfterItSendsNothing) {
    reactor->Play();
    StrikeGap();
    StrikeGap();  // the second hit reaches the goal; the reactor fires Win
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_start", "level_finish"}));
    EXPECT_EQ(Value("result"), "win");
    EXPECT_EQ(Value("progress"), "100");
    Fire(Signals::Quiting());  // in the menu after a win
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(AnalyticsSenderTest, ContinuesBelongToTheirLevelAndAnOwnedSkinIsReported) {
    // A won level with a continue, then the next level: its finish must not count the old continue.
    Fire(Signals::Playing());
    Fire(Gameplay::Signals::Lost());
    Fire(Signals::Continuing());
    Fire(Signals::Playing());
    Fire(Gameplay::Signals::Win());
    EXPECT_EQ(Value("continue"), "1");
    Fire(Signals::Playing());
    Fire(Gameplay::Signals::Win());
    EXPECT_EQ(Value("continue"), "0");

    auto skin = std::make_shared<Skins::Skin>();
    skin->Name = "Skin_05 Katana";
    // No level is running after the win, so this continue must not be counted; ContinueCount is
    // checked for 0 below.
    Fire(Signals::Continuing());
    Fire(Skins::Signals::SkinOwned(skin, Skins::SkinOwnType::Random, Skins::SkinOwnReason::Ads));
    EXPECT_EQ(Names().back(), "skin_unlock");
    EXPECT_EQ(Value("skin_type"), "weapon");
    // The name is put in lower case and its space becomes an underscore.
    EXPECT_EQ(Value("skin_name"), "skin_05_katana");
    EXPECT_EQ(Value("skin_rarity"), "common");
    // The own type and the reason are joined into one value, Random and Ads giving random_ads.
    EXPECT_EQ(Value("unlock_type"), "random_ads");
    EXPECT_EQ(sender->ContinueCount(), 0);
    // The buffer is sent right after the unlock event, so it is the last call the service sees.
    EXPECT_EQ(service->calls.back(), "SendEventsBuffer");
}

TEST_F(AnalyticsSenderTest, APauseOutsideALevelOnlyMovesTheClockThatTheNextStartResets) {
    // Without a level the pause still adds these 3 s to the clock, but sends no event; the next
    // Playing sets the clock back to 0.
    Wait(3.f);
    Fire(Signals::Paused(true));
    EXPECT_GT(sender->LevelTimeSeconds(), 0);
    EXPECT_TRUE(service->events.empty());
    Fire(Signals::Playing());
    EXPECT_EQ(sender->LevelTimeSeconds(), 0);
}

TEST_F(AnalyticsSenderTest, DisposingEndsEverySubscription) {
    sender->Dispose();
    Fire(Signals::Playing());
    Fire(Gameplay::Signals::Win());
    EXPECT_TRUE(service->events.empty());
}

}  // namespace

namespace {

TEST_F(AnalyticsSenderTest, APlayedLevelIsWrittenToTheLocalAnalyticsFile) {
    auto local = std::make_shared<Engine::LocalAppAnalytics>();
    // The sender is not rebuilt: its events reach whichever service is set at the time they are
    // sent.
    Engine::AppAnalytics::SetService(local);
    Engine::AppAnalyticsConfig config;
    config.UserProfileID = "device";
    Engine::TaskSystem::Install(*loop);
    local->Activate(config);
    Tick(Frame);
    ASSERT_TRUE(local->IsActivated());

    reactor->Play();
    StrikeGap();
    Wait(8.f);
    StrikeGap();  // the goal is reached: Win, when the drop ends within the 10th second
    std::ifstream in(std::filesystem::path(Engine::UserDataFolder()) / Engine::LocalAppAnalytics::FileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line)["attributes"].dump());
    // The finish line repeats the six entries of the start and adds four of its own. The parser is
    // ordered_json because plain json would sort the keys and the dumped text would no longer
    // match.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"level_number":"1","level_name":"level_01","level_count":"0","level_loop":"1","level_random":"0","level_type":"normal"})",
            R"({"level_number":"1","level_name":"level_01","level_count":"0","level_loop":"1","level_random":"0","level_type":"normal","result":"win","time":"9","progress":"100","continue":"0"})"}));
}

}  // namespace
