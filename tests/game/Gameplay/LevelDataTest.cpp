/*
 * Runs the level checker over the shipped level data and over data spoiled on purpose, and
 * compares its faults mostly as exact text. Tests that spoil one level change a copy in memory, so
 * no file is touched. The last test works on disk instead: it builds a temporary resource folder
 * and points the resource root at it. That root and the cache are shared by all tests in the
 * process, so both must be put back before the test can fail and return.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Gameplay/GameplayTypes.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelsSequence.h"
#include "LevelChecker.h"
#include "Skins/SkinsTypes.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "physics/PhysicsComponents.h"
#include "render/RenderTypes.h"

using Gameplay::Interaction::InteractionResult;

namespace {

class LevelDataTest : public ::testing::Test {
protected:
    // Runs before each test, so these registrations are repeated within one process. They have to
    // come before the test body loads any level by its type name.
    void SetUp() override {
        Engine::RegisterRenderTypes();
        Engine::PhysicsComponents::Register();
        Gameplay::RegisterGameplayTypes();
        Skins::RegisterSkinsTypes();
    }

    // Returns the level by value, so a test can overwrite fields without altering the object the
    // resource loader handed out.
    static Gameplay::Level Copy(const std::string& path) {
        return *Engine::Resources::Load<Gameplay::Level>(path);
    }

    // Turns the faults into text in the checker's order. Comparing the resulting vector then
    // checks count, order and wording at once, and a failure prints readable messages.
    static std::vector<std::string> Faults(const LevelCheck::LevelChecker& checker) {
        std::vector<std::string> texts;
        for (const auto& f : checker.Faults()) texts.push_back(f.Text());
        return texts;
    }
};

TEST_F(LevelDataTest, TheShippedLevelsAndSettingsCheckOut) {
    LevelCheck::LevelChecker checker;
    checker.CheckSequence("levels/LevelsSequence.json");
    checker.CheckReactorSettings("gameplay/GameplayReactorSettings.json");
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // every fault found.
    EXPECT_EQ(Faults(checker), std::vector<std::string>{});
    auto sequence = Engine::Resources::Load<Gameplay::LevelsSequence>("levels/LevelsSequence.json");
    // A sequence with hardly any levels would also produce no faults, so the size is checked too.
    // It is a lower bound, which leaves room to add levels.
    EXPECT_GE(sequence->Levels.size(), 20u);
}

TEST_F(LevelDataTest, FaultsNameTheFileAndTheField) {
    // The change is a plain function pointer, so the lambdas below cannot capture anything.
    struct Case {
        const char* name;
        void (*change)(Gameplay::Level&);
        std::string expected;
    };
    // Each case breaks one field, and the text reads file, field, message. For the short route, 6
    // hits need 6 + 1 = 7 waypoints while the route has 6.
    const Case cases[] = {
        {"missing environment", [](Gameplay::Level& l) { l.Environment = nullptr; },
         "levels/Bad.json: Environment: no template: every level needs its table scene"},
        {"missing route", [](Gameplay::Level& l) { l.Path = nullptr; },
         "levels/Bad.json: Path: no template: every level needs the weapon's route"},
        {"result out of range", [](Gameplay::Level& l) { l.HandInteractionResult = InteractionResult(5); },
         "levels/Bad.json: HandInteractionResult: 5 is out of range (0 None, 1 Miss, 2 Hit)"},
        {"alternative route too short", [](Gameplay::Level& l) { l.HitCountGoal = 6; },
         "levels/Bad.json: HitCountGoal: an alternative level grows its route by one waypoint per counted "
         "hit: 6 hits "
         "need at least 7 waypoints, the route 'Path_Grow_Male' has 6"},
        {"no misses", [](Gameplay::Level& l) { l.MissCountGoal = 0; },
         "levels/Bad.json: MissCountGoal: must be from 1 to 5, got 0"},
        {"no speed", [](Gameplay::Level& l) { l.WanderSpeed = 0.f; },
         "levels/Bad.json: WanderSpeed: must be above 0, got 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's damage out of the next.
        Gameplay::Level level = Copy("levels/Level_04.json");
        c.change(level);
        LevelCheck::LevelChecker checker;
        // The path is just the label used in the faults: the data comes from Level_04, yet the
        // messages must name Bad.json.
        checker.CheckLevel(level, "levels/Bad.json");
        // A list of exactly one entry also proves that a broken field causes no follow-up faults.
        EXPECT_EQ(Faults(checker), std::vector<std::string>{c.expected});
    }
}

TEST_F(LevelDataTest, GoalsThePiecesCannotGiveAreReported) {
    Gameplay::Level level = Copy("levels/Level_05.json");  // four fruits, the table counts nothing
    // One more than the four fruits can give, so this is the smallest goal that must be refused.
    level.HitCountGoal = 5;
    LevelCheck::LevelChecker checker;
    checker.CheckLevel(level, "levels/Fruit.json");
    EXPECT_EQ(Faults(checker),
              std::vector<std::string>{
                  "levels/Fruit.json: HitCountGoal: 5 counted hits cannot be reached: the table and the "
                  "hand count nothing and the objects on the table give at most 4"});
}

// A heads-up display that grew down to the middle of the screen would cover the far half of the
// route and the fingertips: each is reported with its level, and nothing else is.
TEST_F(LevelDataTest, WhatLeavesThePlayAreaIsReported) {
    LevelCheck::LevelChecker checker;
    // Pins the default area before it is shrunk. The rectangle is x, y, width, height: the new one
    // ends at 150 + 600 = 750, the figure the faults must quote, where the default ends at 1330.
    EXPECT_EQ(checker.PlayArea(), (Engine::Rect{0.f, 150.f, 1080.f, 1180.f}));
    checker.SetPlayArea({0.f, 150.f, 1080.f, 600.f});
    checker.CheckLevel(Copy("levels/Level_01.json"), "levels/Bad.json");
    const auto faults = Faults(checker);
    ASSERT_FALSE(faults.empty());
    bool route = false, finger = false;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault);
        EXPECT_NE(fault.find("under the heads-up display"), std::string::npos);
        EXPECT_NE(fault.find("the play area ends at 750"), std::string::npos);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The flags accumulate because the order of the faults does not matter here.
        route = route ||
                fault.rfind("levels/Bad.json: Path: the knife over the route 'Path_Across_Male'", 0) == 0;
        finger = finger || fault.rfind("levels/Bad.json: Hand: the finger ", 0) == 0;
    }
    EXPECT_TRUE(route);
    EXPECT_TRUE(finger);
}

TEST_F(LevelDataTest, DamagedFilesAreReportedLevelByLevel) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto root = std::filesystem::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "levels");
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // checker reads it.
    std::ofstream(root / "levels" / "Seq.json")
        << R"({"type": "LevelsSequence", "Levels": [{"asset": "levels/Level_01.json"}, {"asset": "levels/Gone.json"},
              {"asset": "levels/Dangling.json"}]})";
    std::ofstream(root / "levels" / "Dangling.json")
        << R"({"type": "Level", "Environment": {"asset": "environments/Nowhere.json"}})";
    const std::string previous = Engine::Resources::Root();
    // Level 1 and its templates come from the real folder; the rest from the damaged copy.
    std::filesystem::copy(Engine::Resources::FullPath("levels/Level_01.json"),
                          root / "levels" / "Level_01.json");
    // The levels folder itself is a real directory holding the damaged files, so only its
    // subfolders are linked.
    for (const char* folder :
         {"environments", "hands", "gameplay", "levels/paths", "levels/objects", "ui", "skins"})
        std::filesystem::create_directory_symlink(std::filesystem::path(previous) / folder, root / folder);
    // Without this, levels cached by earlier tests could be served in place of the files under the
    // new root.
    Engine::Resources::ClearCache();
    Engine::Resources::SetRoot(root.string());
    Engine::LogCapture log;
    LevelCheck::LevelChecker checker;
    checker.CheckSequence("levels/Seq.json");
    // Restored before the assertions, because a failed ASSERT leaves the test at once and later
    // tests would look in a deleted folder. Removing the tree deletes the links, not the real
    // folders they point to.
    Engine::Resources::SetRoot(previous);
    Engine::Resources::ClearCache();
    std::filesystem::remove_all(root);

    const auto faults = checker.Faults();
    // Three levels are listed and two are faulty: Level_01 passes, and the other two give one
    // fault each in sequence order.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(Faults(checker));
    EXPECT_EQ(faults[0].file, "levels/Gone.json");
    EXPECT_EQ(faults[1].file, "levels/Dangling.json");
    EXPECT_EQ(faults[1].field, "Environment");
}

}  // namespace
