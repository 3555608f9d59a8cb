/*
 * Checks the first-launch flag and the level values that the provider reads from the key-value
 * store. The first query answers true and saves a 0 straight away, so later queries and launches
 * answer false.
 */
#include "Base/IntegrationsDataProvider.h"

#include "AnalyticsFixture.h"

namespace {

class IntegrationsDataProviderTest : public AnalyticsFixture {
protected:
    static int StoredOnDisk(const char* key) {
        // Opens a second store on the same file, so it sees what was saved and not what is merely
        // in memory. The default of -1 tells a missing key from a stored 0.
        return Engine::KeyValueStore(Engine::KeyValueStore::Instance().Path()).GetInt(key, -1);
    }
    IntegrationsDataProvider provider;
};

TEST_F(IntegrationsDataProviderTest, FirstInitialisationIsReportedOnceAndSavedAtOnce) {
    EXPECT_TRUE(provider.GetIsFirstInitialization());
    EXPECT_EQ(StoredOnDisk("first_launch"), 0);
    EXPECT_FALSE(provider.GetIsFirstInitialization());
    Relaunch();
    EXPECT_FALSE(provider.GetIsFirstInitialization());
}

TEST_F(IntegrationsDataProviderTest, AStoredValueOtherThanZeroCountsAsNotYetReported) {
    Engine::KeyValueStore::Instance().SetInt("first_launch", 5);
    EXPECT_TRUE(provider.GetIsFirstInitialization());
    EXPECT_FALSE(provider.GetIsFirstInitialization());
}

TEST_F(IntegrationsDataProviderTest, LevelValuesComeFromTheStoreWithTheirDefaults) {
    EXPECT_EQ(provider.GetRawLevelNumber(), 0);
    EXPECT_EQ(provider.GetLevelNumber(), "0");
    // Different numbers under the two keys would show up a getter that read the wrong one.
    Engine::KeyValueStore::Instance().SetInt("level_index", 3);
    Engine::KeyValueStore::Instance().SetInt("level_number", 27);
    EXPECT_EQ(provider.GetRawLevelNumber(), 3);
    EXPECT_EQ(provider.GetLevelNumber(), "27");
    EXPECT_EQ(provider.GetLevelLoop(), "LevelLoop");
    EXPECT_EQ(provider.GetPayerValue(), "PayerValue");
}

}  // namespace
