/*
 * Drives the level generator inside the shared gameplay world and checks what each build leaves in
 * the scene and writes to the player's profile. Start builds the first level of the given sequence
 * from the stored counters, and later calls advance or restart it. Replaced objects stay until the
 * frame ends, so the tests tick once before they count children or environments.
 */
#include "GameplayWorld.h"

#include "Gameplay/Environment.h"
#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Path.h"
#include "core/Log.h"

#include <limits>

using Gameplay::Interaction::InteractionResult;

namespace {

class LevelGeneratorTest : public GameplayWorld {};

TEST_F(LevelGeneratorTest, BuildsKnifeAndNailLevelsWithTheirHoldersAndMarkers) {
    // The order knife, nails, knife covers the switch in both directions.
    Start({LoadLevel("levels/Level_01.json"), LoadLevel("levels/Level_06.json"),
           LoadLevel("levels/Level_02.json")});
    int generated = 0;
    // Connected after Start, so the first build is not counted: the total is 1 after the nail
    // level and 2 after the last one.
    Engine::Connection counting = generator->LevelGenerated.Add([&] { ++generated; });

    // Level 1: knife level.
    EXPECT_TRUE(knifeHolder->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hammerHolder->GetGameObject().ActiveSelf());
    EXPECT_EQ(generator->Nails(), nullptr);
    ASSERT_NE(generator->Hand(), nullptr);
    ASSERT_NE(generator->Path(), nullptr);
    EXPECT_EQ(generator->Path()->GetTransform().Parent(), gameplay);
    // Fatal on purpose, since the next lines reach for child 0.
    ASSERT_EQ(aimHolder->ChildCount(), 1);
    EXPECT_EQ(aimHolder->GetChild(0)->GetGameObject().Name(), "AimMarkerSharp");
    EXPECT_EQ(aimHolder->GetChild(0)->LocalPosition(), Engine::Vector3(0.f));
    for (const auto& finger : generator->Hand()->Fingers())
        EXPECT_EQ(finger->GetInteractionResult(), InteractionResult::Miss);
    EXPECT_EQ(generator->LevelName(), "Level_01");
    EXPECT_EQ(generator->HitCountGoal(), 3);

    // Level 6: nails, the hammer takes the knife's place.
    generator->GenerateNextLevel();
    // Lets the first level's marker go, otherwise the holder could still show two children.
    Tick(Frame);
    EXPECT_EQ(generated, 1);
    EXPECT_FALSE(knifeHolder->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hammerHolder->GetGameObject().ActiveSelf());
    EXPECT_NE(generator->Nails(), nullptr);
    ASSERT_EQ(aimHolder->ChildCount(), 1);
    EXPECT_EQ(aimHolder->GetChild(0)->GetGameObject().Name(), "AimMarkerBlunt");
    // The carrier must already sit at the raised height, 2.5 + 2 = 4.5.
    EXPECT_FLOAT_EQ(carrier->Position().y, reactor->HoverHeight());
    EXPECT_FLOAT_EQ(reactor->HoverHeight(), 2.5f + 2.f);

    // A knife level after it: no nails from the end of the build, base hover height at once.
    float heightAtGeneration = 0.f;
    // Samples the height inside the event, which shows that the carrier is back at 2.5 by the time
    // listeners run and not a frame later.
    Engine::Connection measuring =
        generator->LevelGenerated.Add([&] { heightAtGeneration = carrier->Position().y; });
    generator->GenerateNextLevel();
    // Checked before the tick: the nails must be unreachable at once, even though removed objects
    // last until the frame ends.
    EXPECT_EQ(generator->Nails(), nullptr);
    EXPECT_FLOAT_EQ(heightAtGeneration, 2.5f);
    EXPECT_TRUE(knifeHolder->GetGameObject().ActiveSelf());
    Tick(Frame);
    EXPECT_EQ(generated, 2);
    // Old content is gone at the end of the frame.
    ASSERT_EQ(aimHolder->ChildCount(), 1);
    EXPECT_EQ(aimHolder->GetChild(0)->GetGameObject().Name(), "AimMarkerSharp");
    EXPECT_EQ(scene().FindObjectsOfType<Gameplay::Environment>().size(), 1u);
}

TEST_F(LevelGeneratorTest, StoresNumberAndIndexAndWrapsTheSequence) {
    Start({LoadLevel("levels/Level_01.json"), LoadLevel("levels/Level_02.json")});
    EXPECT_EQ(profile.LevelNumber(), 1);
    EXPECT_EQ(profile.LevelIndex(), 0);
    // Set to true so that the check below proves the next build clears it.
    profile.SetIsCurrentLevelComplete(true);

    generator->GenerateNextLevel();
    EXPECT_EQ(profile.LevelNumber(), 2);
    EXPECT_EQ(profile.LevelIndex(), 1);
    EXPECT_FALSE(profile.IsCurrentLevelComplete());
    EXPECT_EQ(profile.LevelsLoop(), 1);

    // Index 1 was the last of two levels, so the step wraps to 0 and the loop count rises to 2.
    // The level number does not wrap and goes on to 3.
    generator->GenerateNextLevel();
    EXPECT_EQ(generator->LevelNumber(), 3);
    EXPECT_EQ(profile.LevelIndex(), 0);
    EXPECT_EQ(profile.LevelsLoop(), 2);
    EXPECT_EQ(generator->LevelName(), "Level_01");

    // A restart rebuilds the held level with the same number.
    generator->GenerateCurrentLevel();
    EXPECT_EQ(generator->LevelNumber(), 3);
    EXPECT_EQ(profile.LevelNumber(), 3);
    EXPECT_EQ(generator->LevelName(), "Level_01");
}

TEST_F(LevelGeneratorTest, SingleLevelSequenceRepeatsItself) {
    Start({LoadLevel("levels/Level_03.json")});
    // With one level every step wraps: the index stays 0, while loop and number both climb from 1
    // to 4.
    for (int i = 0; i < 3; ++i) generator->GenerateNextLevel();
    EXPECT_EQ(profile.LevelIndex(), 0);
    EXPECT_EQ(profile.LevelsLoop(), 4);
    EXPECT_EQ(generator->LevelNumber(), 4);
}

// The stored counters at the top of their range stay there: never a negative level or loop.
TEST_F(LevelGeneratorTest, CountersAtTheTopStayThere) {
    constexpr int top = std::numeric_limits<int>::max();
    // Stored before Start, which reads them. A single-level sequence makes the next step raise
    // both counters, and adding 1 to the largest int would overflow, which is undefined for signed
    // values.
    profile.SetLevelNumber(top);
    profile.SetLevelsLoop(top);
    Start({LoadLevel("levels/Level_03.json")});
    generator->GenerateNextLevel();
    EXPECT_EQ(generator->LevelNumber(), top);
    EXPECT_EQ(profile.LevelNumber(), top);
    EXPECT_EQ(profile.LevelsLoop(), top);
}

TEST_F(LevelGeneratorTest, FirstBuildTakesTheStoredIndexAndAnIndexPastTheEndStartsOver) {
    struct Case {
        int storedIndex;
        const char* expectedLevel;
        bool warns;
    };
    // For two levels the valid indices are 0 and 1, so 7 and -2 probe both sides of the range.
    for (const Case c : {Case{1, "Level_02", false}, Case{7, "Level_01", true}, Case{-2, "Level_01", true}}) {
        SCOPED_TRACE(c.storedIndex);
        // There is no generator on the first pass. Later passes dispose of the previous pair and
        // tick, so that the old content is gone before Start builds again.
        if (generator) {
            reactor->Dispose();
            generator->Dispose();
            Tick(Frame);
        }
        profile.SetLevelIndex(c.storedIndex);
        // A number unrelated to the index shows that falling back to the first level leaves the
        // player's level number alone.
        profile.SetLevelNumber(42);
        // Must exist before Start, because the warning comes during the first build.
        Engine::LogCapture log;
        Start({LoadLevel("levels/Level_01.json"), LoadLevel("levels/Level_02.json")});
        EXPECT_EQ(generator->LevelName(), c.expectedLevel);
        EXPECT_EQ(generator->LevelNumber(), 42);
        EXPECT_EQ(profile.LevelNumber(), 42);
        // Comparing both booleans also fails when a valid index warns.
        EXPECT_EQ(log.Contains("stored level index", Engine::LogLevel::Warning), c.warns);
        if (c.warns) {
            EXPECT_EQ(profile.LevelIndex(), 0);
        }
    }
}

TEST_F(LevelGeneratorTest, ADamagedLevelIsRefusedBeforeAnythingChanges) {
    Start({LoadLevel("levels/Level_01.json")});
    // Kept as a pointer, so the check at the end compares identity: even an equal rebuilt
    // environment would fail.
    auto* environment = generator->Environment();
    auto noRoute = Variant("levels/Level_02.json");
    noRoute->Name = "Broken";
    noRoute->Path = nullptr;
    auto noTable = Variant("levels/Level_02.json");
    noTable->Name = "Bare";
    noTable->Environment = nullptr;
    struct Case {
        std::shared_ptr<const Gameplay::Level> level;
        std::string message;
    };
    // The third case has no level to name, so its message gives the sequence and the position in
    // it.
    const Case cases[] = {{noRoute, "Level 'Broken': field 'Path' has no template"},
                          {noTable, "Level 'Bare': field 'Environment' has no template"},
                          {nullptr, "LevelsSequence 'Damaged': Levels[0] holds no level"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto sequence = std::make_shared<Gameplay::LevelsSequence>();
        sequence->Name = "Damaged";
        sequence->Levels = {c.level};
        // This second generator shares the holders and the profile with the running one, so a
        // half-done build would show up in the world checked below.
        Gameplay::LevelGenerator other(sequence, *gameplay, *aimHolder, knifeHolder->GetGameObject(),
                                       hammerHolder->GetGameObject(), profile);
        profile.SetLevelIndex(0);
        // A marker value: if it is still 9 after the error, the refusal came before any new number
        // was stored.
        profile.SetLevelNumber(9);
        other.Initialize();
        try {
            other.GenerateCurrentLevel();
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& e) {
            // The expected side is a std::string, so this compares the text and not the pointers.
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(profile.LevelNumber(), 9);
        // Objects marked for removal go at the end of the frame, so damage to the running level
        // might not show without this tick.
        Tick(Frame);
        EXPECT_EQ(generator->Environment(), environment);
    }
}

}  // namespace
