/*
 * Checks the player profile as a layer over the key-value store: first-start values, keys,
 * booleans, skin states and batched saves. A setter saves at once unless an uncommitted Batch is
 * open, which the tests prove by relaunching or by asking the store for unsaved changes. A skin
 * state is a number from 0 to 2: below 1 is locked, about 1 is unlocked and about 2 is owned.
 */
#include "Common/PlayerProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "Common/Tolerance.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/UserDataFolder.h"
#include "support/ProcessState.h"

using Common::PlayerProfile;
using Engine::KeyValueStore;

namespace {

class PlayerProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("profile-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        Engine::SetUserDataFolder(_dir.string());
        TestSupport::ResetProcessState();
    }
    void TearDown() override {
        // State is reset while the folder is still in place; the folder itself goes last.
        TestSupport::ResetProcessState();
        Engine::SetUserDataFolder("");
        std::filesystem::remove_all(_dir);
    }
    // What a fresh launch would read: drop the in-memory store and reopen the file.
    static void Relaunch() { KeyValueStore::ResetInstance(); }

    std::filesystem::path _dir;
    // Built before SetUp runs, as the fixture's members are constructed first, so anything its
    // constructor read would come from before the test's folder was set.
    PlayerProfile profile;
};

TEST_F(PlayerProfileTest, FirstStartValues) {
    EXPECT_EQ(profile.LevelNumber(), 1);
    EXPECT_EQ(profile.LevelIndex(), 0);
    EXPECT_EQ(profile.LevelsLoop(), 1);
    EXPECT_EQ(profile.StartedLevelsCount(), 0);
    EXPECT_EQ(profile.SelectedSkin(), 1);
    EXPECT_TRUE(profile.CanUseFreeSkinOffer());
    EXPECT_TRUE(profile.IsSoundsEnabled());
    EXPECT_TRUE(profile.IsVibrationEnabled());
    EXPECT_FALSE(profile.IsCurrentLevelComplete());
    // Skin 1 is selected from the start but owned only after Initialize has run.
    EXPECT_FALSE(profile.IsSkinOwned(1));

    profile.Initialize();
    EXPECT_TRUE(profile.IsSkinOwned(1));
    for (int i = 2; i <= 12; ++i) {
        EXPECT_TRUE(profile.IsSkinLocked(i));
        EXPECT_EQ(profile.SkinState(i), 0.f);
    }
}

TEST_F(PlayerProfileTest, EveryWriteIsSavedUnderItsKey) {
    profile.SetLevelNumber(7);
    profile.SetLevelIndex(6);
    profile.SetSelectedSkin(4);
    profile.SetIsSoundsEnabled(false);
    profile.UpdateSkinProgress(3, 0.4f);
    // No explicit save comes before this, so the values found below were saved by the setters
    // themselves.
    Relaunch();
    auto& store = KeyValueStore::Instance();
    EXPECT_EQ(store.GetInt("level_number"), 7);
    EXPECT_EQ(store.GetInt("level_index"), 6);
    EXPECT_EQ(store.GetInt("selectedSkin"), 4);
    // The default of -1 tells a stored false from a key that was never written.
    EXPECT_EQ(store.GetInt("soundsEnabled", -1), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("skin_3"), 0.4f);
    EXPECT_FLOAT_EQ(profile.SkinState(3), 0.4f);
    EXPECT_TRUE(profile.IsSkinLocked(3));
}

TEST_F(PlayerProfileTest, SecondLaunchKeepsSkinOneAndClearsSessionFlag) {
    profile.Initialize();
    // Set first, so that the false read after the relaunch means a cleared flag and not one that
    // was never set.
    profile.SetAnyLevelPlayedInSession(true);
    Relaunch();
    PlayerProfile next;
    next.Initialize();
    EXPECT_TRUE(next.IsSkinOwned(1));
    EXPECT_FALSE(next.AnyLevelPlayedInSession());
}

TEST_F(PlayerProfileTest, BooleanIsTrueOnlyForAStoredOne) {
    auto& store = KeyValueStore::Instance();
    // Sounds are on by default, so the false below comes from the stored 2: values other than 1,
    // even non-zero ones, read as false.
    store.SetInt("soundsEnabled", 2);
    store.SetInt("vibrationEnabled", 1);
    store.SetInt("currentLevelComplete", -1);
    EXPECT_FALSE(profile.IsSoundsEnabled());
    EXPECT_TRUE(profile.IsVibrationEnabled());
    EXPECT_FALSE(profile.IsCurrentLevelComplete());
}

TEST_F(PlayerProfileTest, SkinStateQueriesUseTheTolerance) {
    struct Case {
        float state;
        bool locked, unlocked, owned;
    };
    // The queries are not exclusive and may all be false. 0.9999995 is below 1 and also within the
    // tolerance of it, so it is both locked and unlocked; 1.0000005 is only unlocked. 1.5 lies
    // between the steps and matches none, while 1.999999 is close enough to 2 to be owned.
    const Case cases[] = {
        {0.f, true, false, false},       {0.999f, true, false, false},     {0.9999995f, true, true, false},
        {1.f, false, true, false},       {1.0000005f, false, true, false}, {1.5f, false, false, false},
        {1.999999f, false, false, true}, {2.f, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        profile.UpdateSkinProgress(5, c.state);
        EXPECT_EQ(profile.IsSkinLocked(5), c.locked);
        EXPECT_EQ(profile.IsSkinUnlocked(5), c.unlocked);
        EXPECT_EQ(profile.IsSkinOwned(5), c.owned);
    }
}

// A damaged skin state reads as the nearest valid one, with one warning, so the skin is neither
// skipped (above owned) nor locked for ever (below nothing).
TEST_F(PlayerProfileTest, AbsurdSkinStatesReadAsTheNearestValidOne) {
    struct Case {
        float stored, read;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Values above 2, infinity included, read as 2 and negative ones as 0. The last two are in
    // range, so they come back unchanged and without a warning.
    for (const Case c : {Case{1e30f, 2.f}, Case{inf, 2.f}, Case{-inf, 0.f}, Case{-3.f, 0.f}, Case{2.5f, 2.f},
                         Case{0.4f, 0.4f}, Case{1.5f, 1.5f}}) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store, as a damaged file would hold it, without passing through
        // the profile's setter.
        KeyValueStore::Instance().SetFloat("skin_4", c.stored);
        Engine::LogCapture log;
        EXPECT_FLOAT_EQ(profile.SkinState(4), c.read);
        // The second read is deliberate: the count below still expects a single warning.
        EXPECT_FLOAT_EQ(profile.SkinState(4), c.read);
        EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), c.stored == c.read ? 0u : 1u);
    }
}

TEST(ToleranceTest, FloorMattersOnlyNearZero) {
    EXPECT_TRUE(Common::Approximately(0.f, 0.f));
    // Even 1e-30 is not taken for zero, so the floor is smaller than that. Near 1e6 a gap of 0.5
    // passes, because the tolerance grows with the size of the values.
    EXPECT_FALSE(Common::Approximately(0.f, 1e-30f));
    EXPECT_TRUE(Common::Approximately(1e6f, 1e6f + 0.5f));
}

}  // namespace

// A batch saves its writes together when it commits; what it committed survives a relaunch, and
// what was written after a commit saves at once again.
TEST_F(PlayerProfileTest, BatchSavesItsWritesTogetherOnCommit) {
    {
        PlayerProfile::Batch stored;
        profile.SetLevelNumber(7);
        profile.SetLevelIndex(6);
        {
            PlayerProfile::Batch inner;  // nested: the outer one decides
            profile.SetIsCurrentLevelComplete(true);
        }
        // The inner batch has ended without a commit, and its write is still waiting with the two
        // before it.
        EXPECT_TRUE(KeyValueStore::Instance().HasUnsavedChanges());
        stored.Commit();
        EXPECT_FALSE(KeyValueStore::Instance().HasUnsavedChanges());
        // The outer batch is still in scope but already committed, so this write no longer waits.
        profile.SetLevelsLoop(3);
        EXPECT_FALSE(KeyValueStore::Instance().HasUnsavedChanges());
    }
    Relaunch();
    EXPECT_EQ(profile.LevelNumber(), 7);
    EXPECT_EQ(profile.LevelIndex(), 6);
    EXPECT_TRUE(profile.IsCurrentLevelComplete());
    EXPECT_EQ(profile.LevelsLoop(), 3);
}
