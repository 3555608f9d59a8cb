#include "GameFixture.h"

#include "Skins/SkinApplier.h"
#include "Skins/Weapon.h"
#include "States/LostState.h"
#include "States/MenuState.h"
#include "States/PausedState.h"
#include "States/PlayingState.h"
#include "States/WinState.h"
#include "core/Log.h"

namespace {

std::string EquippedWeapon(const Skins::SkinApplier& applier) {
    const auto* weapon = applier.CurrentWeapon();
    return weapon ? weapon->GetGameObject().Name() : std::string("none");
}

}  // namespace

// A fresh device: the consent window over the loading screen, then the menu; three levels won by
// striking between the fingers fill the first locked skin, which is taken for free and equipped.
TEST_F(GameFixture, FirstStartPlaysToAFreeSkin) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return FindObject("GDPRWindow") && Find("GDPRWindow").ActiveInHierarchy(); }, 5.f));
    Run(0.5f);
    EXPECT_FALSE(IsHidden("LoadingScreen"));
    EXPECT_FALSE(InState<States::MenuState>()) << "the game went on without consent";
    Shot("first_start_01_consent");

    Tap("GDPRWindow", "AcceptButton");
    Run(0.2f);
    EXPECT_FALSE(FindObject("GDPRWindow") && Find("GDPRWindow").ActiveInHierarchy());
    Shot("first_start_02_loading");
    ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 5.f));
    EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL 1");
    auto& applier = Resolve<Skins::SkinApplier>();
    EXPECT_EQ(EquippedWeapon(applier), "KitchenKnife");
    Shot("first_start_03_menu_level_1");

    const char* const progress[] = {"34%", "68%", "100%"};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Tap("MainMenu", "PlayButton");
        ASSERT_TRUE(RunUntil([&] { return InState<States::PlayingState>() && IsShown("Hud"); }, 2.f));
        if (level == 1) Shot("first_start_04_playing");
        WinLevel();
        if (HasFatalFailure()) return;
        if (level == 1) Shot("first_start_05_winning_strike");
        ASSERT_TRUE(RunUntil([&] { return InState<States::WinState>(); }, 2.f));
        // Wait for the progress bar to fill.
        ASSERT_TRUE(RunUntil([&] { return TextOf("SkinUnlockingMenu", "Percentage") == progress[level - 1]; }, 5.f));
        Run(0.3f);
        if (level < 3) {
            if (level == 1) Shot("first_start_06_skin_progress");
            Tap("SkinUnlockingMenu", "ContinueButton");
            // From level 2 on, entering the menu after a result may show an interstitial first.
            ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps() || InterstitialShown(); }, 3.f));
            if (InterstitialShown()) {
                Shot("first_start_07_interstitial");
                Tap("Interstitial", "Close");
                ASSERT_FALSE(InterstitialShown());
            }
            ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 3.f));
            EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL " + std::to_string(level + 1));
        }
    }

    ASSERT_TRUE(RunUntil([&] { return Find("SkinUnlockingMenu", "GetButton").ActiveInHierarchy(); }, 3.f));
    Run(0.5f);
    Shot("first_start_08_skin_unlocked");
    Tap("SkinUnlockingMenu", "GetButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("SkinOwnedMenu"); }, 3.f));
    EXPECT_FALSE(AdNetwork().Showing()) << "the first unlocked skin is free";
    Run(0.5f);
    Shot("first_start_09_skin_owned");
    Tap("SkinOwnedMenu", "ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 3.f));
    EXPECT_TRUE(InState<States::MenuState>());
    EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL 4");
    EXPECT_EQ(EquippedWeapon(applier), "ChefKnife");
    Shot("first_start_10_menu_level_4");

    Common::PlayerProfile profile;
    EXPECT_TRUE(profile.IsSkinOwned(2));
    EXPECT_EQ(profile.SelectedSkin(), 2);
    EXPECT_FALSE(profile.CanUseFreeSkinOffer());
    EXPECT_EQ(profile.StartedLevelsCount(), 3);
}
