/*
 * Runs the skin unlocker and the shop against a real profile and signal bus, and checks both the
 * stored skin states and the order of the signals. Wins pour progress into the first locked skin,
 * and reaching 1 stores it as unlocked and fires selected, then unlocked. The shop is driven
 * through the own commands on the bus, which act on the skin last selected or on a random unlocked
 * one. The services exist only after Start, and TakeEvents empties the record, so each check sees
 * just what happened since the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Commands.h"
#include "Skins/Shop.h"
#include "Skins/SkinUnlocker.h"
#include "SkinsFixture.h"
#include "core/Random.h"

using Skins::Shop;
using Skins::SkinUnlocker;
using Strings = std::vector<std::string>;

namespace {

// Holds the two services under test over one sequence, profile and bus. The members here are
// destroyed before those of the base fixture, so the profile and bus given to the services outlive
// them.
class SkinServicesTest : public SkinsFixture {
protected:
    // May be called again within a test, as the table of progress cases does. Each assignment
    // builds the new service before the old one is destroyed, so the caller disposes the old shop
    // first.
    void Start(const std::vector<int>& indexes) {
        sequence = Sequence(indexes);
        unlocker = std::make_unique<SkinUnlocker>(sequence, profile, bus);
        shop = std::make_unique<Shop>(sequence, profile, bus);
        // Binding order: the unlocker, then the shop.
        unlocker->Initialize();
        shop->Initialize();
    }
    // The null check covers a test that ended before Start. A test may have disposed the shop
    // already, so Dispose has to bear a second call.
    void TearDown() override {
        if (shop) shop->Dispose();
        SkinsFixture::TearDown();
    }

    // Gives 0 when no skin is locked, a value that cannot be mistaken for a skin because the
    // sequences here count from 1.
    int LockedIndex() const { return unlocker->LockedSkin() ? unlocker->LockedSkin()->Index : 0; }

    std::shared_ptr<Skins::SkinsSequence> sequence;
    std::unique_ptr<SkinUnlocker> unlocker;
    std::unique_ptr<Shop> shop;
};

TEST_F(SkinServicesTest, WinsPourProgressIntoTheFirstLockedSkinUntilEverySkinIsUnlocked) {
    Start({1, 2, 3});
    ASSERT_EQ(LockedIndex(), 2) << "skin 1 is owned from the first start";

    // Progress is never negative, so -1 shows up at once if the call leaves an output unwritten.
    float current = -1.f, result = -1.f;
    EXPECT_TRUE(unlocker->UpdateSkinProgress(0.4f, current, result));
    EXPECT_FLOAT_EQ(current, 0.f);
    EXPECT_FLOAT_EQ(result, 0.4f);
    EXPECT_FLOAT_EQ(profile.SkinState(2), 0.4f);
    EXPECT_TRUE(TakeEvents().empty());

    // The surplus above 1 is dropped, not carried to the next skin.
    EXPECT_TRUE(unlocker->UpdateSkinProgress(0.9f, current, result));
    // The first output is the progress before the gain and the second the progress after it, cut
    // at 1: 0.4 + 0.9 = 1.3 comes back as 0.4 and 1.
    EXPECT_FLOAT_EQ(current, 0.4f);
    EXPECT_FLOAT_EQ(result, 1.f);
    EXPECT_TRUE(profile.IsSkinUnlocked(2));
    EXPECT_EQ(TakeEvents(), (Strings{"Selected 2", "Unlocked 2"}));
    EXPECT_EQ(LockedIndex(), 3);
    EXPECT_FLOAT_EQ(profile.SkinState(3), 0.f);

    EXPECT_TRUE(unlocker->UpdateSkinProgress(1.f, current, result));
    EXPECT_EQ(TakeEvents(), (Strings{"Selected 3", "Unlocked 3"}));

    // Set back to -1 because values from the call before could pass for an answer: with no locked
    // skin left the call returns false and must write 0 to both outputs itself.
    current = result = -1.f;
    EXPECT_FALSE(unlocker->UpdateSkinProgress(0.5f, current, result));
    EXPECT_EQ(current, 0.f);
    EXPECT_EQ(result, 0.f);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FLOAT_EQ(profile.SkinState(2), 1.f);
    EXPECT_FLOAT_EQ(profile.SkinState(3), 1.f);
}

TEST_F(SkinServicesTest, ProgressCasesOnTheLockedSkin) {
    // The stored value is skin 2's progress before the call and the gain is what the win adds;
    // current and result are the two outputs expected back.
    struct Case {
        const char* name;
        float stored, gain;
        float current, result;
        bool unlocks;
    };
    // The last two rows fence in the tolerance: a shortfall of 0.0000005 counts as reached, one of
    // 0.001 does not.
    const Case cases[] = {
        {"a gain of 0 still counts and stores", 0.4f, 0.f, 0.4f, 0.4f, false},
        {"exactly to 1", 0.75f, 0.25f, 0.75f, 1.f, true},
        {"past 1", 0.9f, 0.3f, 0.9f, 1.f, true},
        {"a millionth short of 1 is unlocked, and stored as 1", 0.9999995f, 0.f, 0.9999995f, 1.f, true},
        {"a thousandth short stays locked", 0.5f, 0.499f, 0.5f, 0.999f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile lives on across the rows, so the states left by the row before, where skin 2
        // may stand at 1, are overwritten before the services are built.
        profile.UpdateSkinProgress(2, c.stored);
        profile.UpdateSkinProgress(3, 0.f);
        Start({1, 2, 3});
        float current = -1.f, result = -1.f;
        EXPECT_TRUE(unlocker->UpdateSkinProgress(c.gain, current, result));
        EXPECT_FLOAT_EQ(current, c.current);
        EXPECT_FLOAT_EQ(result, c.result);
        EXPECT_FLOAT_EQ(profile.SkinState(2), c.result);
        EXPECT_EQ(TakeEvents(), c.unlocks ? (Strings{"Selected 2", "Unlocked 2"}) : Strings{});
        EXPECT_EQ(LockedIndex(), c.unlocks ? 3 : 2);
        // The bus also outlives the row, so this shop has to stop listening before the next Start
        // puts another one on it.
        shop->Dispose();
    }
}

// Three gains whose float sum ends a hair below 1: the skin unlocks once, and the next win goes to the
// next skin instead of unlocking the same one again.
TEST_F(SkinServicesTest, AnUnlockWithinTheToleranceIsNotRepeatedByTheNextWin) {
    Start({1, 2, 3});
    float current = 0.f, result = 0.f;
    const float gains[] = {0.02f, 0.53f, 0.45f};
    float sum = 0.f;
    for (float g : gains) sum += g;
    ASSERT_LT(sum, 1.f) << "the case needs a sum that falls short of 1 in single precision";
    for (float g : gains) unlocker->UpdateSkinProgress(g, current, result);
    EXPECT_EQ(TakeEvents(), (Strings{"Selected 2", "Unlocked 2"}));
    // Compared exactly on purpose: a float comparison with tolerance would also accept the sum
    // just below 1, while the stored value has to be 1 itself.
    EXPECT_EQ(profile.SkinState(2), 1.f);
    EXPECT_FALSE(profile.IsSkinLocked(2));

    unlocker->UpdateSkinProgress(0.25f, current, result);
    EXPECT_FLOAT_EQ(profile.SkinState(3), 0.25f);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SkinServicesTest, TheUnlockedSkinIsWhatTheFreeOfferOwns) {
    Start({1, 2, 3});
    // As the skin-unlocking screen does: it takes the skin from SkinUnlocked and owns it for free.
    std::vector<int> ownedWhenUnlocked;
    // This runs while UpdateSkinProgress is still firing. The own command finds a skin only
    // because the selected signal went out before the unlocked one.
    auto screen = bus.GetStream<Skins::Signals::SkinUnlocked>().Subscribe([&] {
        bus.Fire<Common::Commands::OwnSelectedSkin>();
        ownedWhenUnlocked.push_back(profile.IsSkinOwned(2) ? 2 : 0);
    });
    float current = 0.f, result = 0.f;
    unlocker->UpdateSkinProgress(1.f, current, result);
    EXPECT_EQ(ownedWhenUnlocked, std::vector<int>{2});
    // The fixture's recorder subscribed before the screen did, so "Unlocked 2" is written before
    // the nested command adds its "Owned 2" line.
    EXPECT_EQ(TakeEvents(), (Strings{"Selected 2", "Unlocked 2", "Owned 2 Specific Achievement"}));
}

TEST_F(SkinServicesTest, OwningTheSelectedSkinStoresItBeforeTellingAnyone) {
    Start({1, 2, 3, 4});
    bus.Fire<Common::Commands::OwnSelectedSkin>();
    EXPECT_TRUE(TakeEvents().empty()) << "nothing was selected yet";

    bool storedFirst = false;
    // Reads the profile from inside the signal, which is the only moment that tells whether the
    // skin was stored before or after the announcement.
    auto check = bus.GetStream<Skins::Signals::SkinOwned>().Subscribe(
        [&](const Skins::Signals::SkinOwned& s) { storedFirst = profile.IsSkinOwned(s.Skin()->Index); });
    // The vector counts from 0 and the skins from 1, so element 2 is skin 3.
    bus.Fire(Skins::Signals::SkinSelected(sequence->Skins[2]));
    bus.Fire<Common::Commands::OwnSelectedSkin>();
    EXPECT_TRUE(storedFirst);
    // A state of 2 means owned, one step above the 1 of an unlocked skin.
    EXPECT_EQ(profile.SkinState(3), 2.f);

    bus.Fire(Skins::Signals::SkinSelected(sequence->Skins[3]));
    bus.Fire<Common::Commands::OwnSelectedSkinAsAdsReward>();
    EXPECT_TRUE(profile.IsSkinOwned(4));
    EXPECT_EQ(TakeEvents(),
              (Strings{"Selected 3", "Owned 3 Specific Achievement", "Selected 4", "Owned 4 Specific Ads"}));
}

TEST_F(SkinServicesTest, ARandomSkinComesFromTheUnlockedOnesInSequenceOrder) {
    Start({1, 2, 3, 4, 5, 6});
    bus.Fire<Common::Commands::OwnRandomSkinAsAdsReward>();
    EXPECT_TRUE(TakeEvents().empty()) << "no skin is unlocked and not owned";

    // Skin 1 owned, 2 and 4 locked (4 with progress), 3, 5 and 6 unlocked.
    profile.UpdateSkinProgress(3, 1.f);
    profile.UpdateSkinProgress(4, 0.6f);
    profile.UpdateSkinProgress(5, 1.f);
    profile.UpdateSkinProgress(6, 0.9999995f);  // within the tolerance of 1
    const int candidates[] = {3, 5, 6};
    // Seeding twice with the same number lets the test make the shop's draw beforehand. This holds
    // only while the shop's first draw is the same Range over the candidates in sequence order: a
    // draw of 1 means skin 5.
    Engine::Random::InitState(99u);
    const int expected = candidates[Engine::Random::Range(0, 3)];
    Engine::Random::InitState(99u);
    bus.Fire<Common::Commands::OwnRandomSkinAsAdsReward>();
    EXPECT_EQ(TakeEvents(), Strings{"Owned " + std::to_string(expected) + " Random Ads"});
    EXPECT_TRUE(profile.IsSkinOwned(expected));

    // Down to one candidate: that one, whatever the draw.
    for (int index : candidates)
        if (index != expected) profile.OwnSkin(index);
    profile.UpdateSkinProgress(2, 1.f);
    bus.Fire<Common::Commands::OwnRandomSkinAsAdsReward>();
    EXPECT_EQ(TakeEvents(), Strings{"Owned 2 Random Ads"});
    EXPECT_TRUE(profile.IsSkinLocked(4));
}

TEST_F(SkinServicesTest, AnUnlockedSkinNotTakenStaysSelectedAndUnlocked) {
    Start({1, 2, 3});
    float current = 0.f, result = 0.f;
    unlocker->UpdateSkinProgress(1.f, current, result);
    TakeEvents();
    // The new progress goes to skin 3 without a selected signal, so skin 2 remains the shop's
    // selection.
    unlocker->UpdateSkinProgress(0.3f, current, result);
    // The deny button leaves skin 2 unlocked; a later reward still owns it.
    bus.Fire<Common::Commands::OwnSelectedSkinAsAdsReward>();
    EXPECT_EQ(TakeEvents(), Strings{"Owned 2 Specific Ads"});
    EXPECT_FLOAT_EQ(profile.SkinState(3), 0.3f);
}

TEST_F(SkinServicesTest, DisposedShopIgnoresCommands) {
    Start({1, 2});
    // Skin 2 is selected first, so the command would have a skin to own if the shop were still
    // listening.
    bus.Fire(Skins::Signals::SkinSelected(sequence->Skins[1]));
    shop->Dispose();
    bus.Fire<Common::Commands::OwnSelectedSkin>();
    EXPECT_FALSE(profile.IsSkinOwned(2));
}

}  // namespace
