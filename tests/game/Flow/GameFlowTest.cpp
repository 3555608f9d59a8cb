/*
 * These tests play the whole game from launch to result, acting through taps and the manual clock,
 * and check screens, game state, the stored profile and the written event files. A test usually
 * prepares stored data, launches, and then alternates an input with a bounded wait for the state
 * it should lead to. ASSERT macros inside WinLevel, LoseLevel and LaunchToMenu return only from
 * that helper, so a test checks HasFatalFailure after them before going on. References obtained
 * with Resolve belong to the running host and must not be kept across Relaunch. Profile checks
 * build a new PlayerProfile each time rather than asking the running game.
 */
#include "GameFixture.h"

#include "Common/Commands.h"
#include "Gameplay/Signals.h"
#include "Skins/SkinApplier.h"
#include "Skins/Weapon.h"
#include "States/LostState.h"
#include "States/MenuState.h"
#include "States/PausedState.h"
#include "States/PlayingState.h"
#include "States/WinState.h"
#include "core/Log.h"
#include "di/SignalBus.h"
#include "gui/Toggle.h"
#include "services/LocalAppAnalytics.h"
#include "services/LocalAttribution.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Reads one JSON document per line, skipping empty lines. The ordered_json type keeps keys in file
// order, where plain json would sort them, and the key order checks depend on that. A file that
// cannot be opened gives an empty list, while a malformed line throws and so fails the test.
std::vector<nlohmann::ordered_json> JsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// Gives the name of the object that carries the current weapon. With no weapon it gives "none", so
// a comparison fails with a readable value instead of following a null pointer.
std::string EquippedWeapon(const Skins::SkinApplier& applier) {
    const auto* weapon = applier.CurrentWeapon();
    return weapon ? weapon->GetGameObject().Name() : std::string("none");
}

}  // namespace

// A fresh device: the consent window over the loading screen, then the menu; three levels won by
// striking between the fingers fill the first locked skin, which is taken for free and equipped.
TEST_F(GameFixture, FirstStartPlaysToAFreeSkin) {
    // Launch is used instead of LaunchToMenu because the latter stores consent first, and the
    // window would then have no reason to appear. SetUp has already emptied the data folder.
    Launch();
    // FindObject comes first because Find throws when the object is absent. The window may not
    // exist yet in the early frames, and the short circuit turns that into another frame of
    // waiting.
    ASSERT_TRUE(
        RunUntil([&] { return FindObject("GDPRWindow") && Find("GDPRWindow").ActiveInHierarchy(); }, 5.f));
    // Half a second is 30 frames, enough to notice a game that moves on to the menu by itself
    // while the window still waits for an answer.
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

    // The percentage text expected after each win, indexed by level - 1: level 2 waits for "68%".
    // The third win reaches "100%", which makes the skin available.
    const char* const progress[] = {"34%", "68%", "100%"};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Tap("MainMenu", "PlayButton");
        ASSERT_TRUE(RunUntil([&] { return InState<States::PlayingState>() && IsShown("Hud"); }, 2.f));
        if (level == 1) Shot("first_start_04_playing");
        WinLevel();
        // A failed ASSERT inside WinLevel ends only that call. Without this return the loop would
        // go on tapping through a level that was never won.
        if (HasFatalFailure()) return;
        if (level == 1) Shot("first_start_05_winning_strike");
        ASSERT_TRUE(RunUntil([&] { return InState<States::WinState>(); }, 2.f));
        // Wait for the progress bar to fill.
        ASSERT_TRUE(
            RunUntil([&] { return TextOf("SkinUnlockingMenu", "Percentage") == progress[level - 1]; }, 5.f));
        Run(0.3f);
        // Only the first two wins go back to the menu. After the third the loop leaves the game on
        // the unlocking screen, because the button that takes the skin appears there.
        if (level < 3) {
            if (level == 1) Shot("first_start_06_skin_progress");
            Tap("SkinUnlockingMenu", "ContinueButton");
            ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 3.f));
            EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL " + std::to_string(level + 1));
        }
    }

    // The button is awaited on its own, since the text reaching 100% does not mean that the button
    // is active already.
    ASSERT_TRUE(RunUntil([&] { return Find("SkinUnlockingMenu", "GetButton").ActiveInHierarchy(); }, 3.f));
    Run(0.5f);
    Shot("first_start_07_skin_unlocked");
    Tap("SkinUnlockingMenu", "GetButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("SkinOwnedMenu"); }, 3.f));
    EXPECT_FALSE(AdNetwork().Showing()) << "the first unlocked skin is free";
    Run(0.5f);
    Shot("first_start_08_skin_owned");
    Tap("SkinOwnedMenu", "ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 3.f));
    EXPECT_TRUE(InState<States::MenuState>());
    EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL 4");
    EXPECT_EQ(EquippedWeapon(applier), "ChefKnife");
    Shot("first_start_09_menu_level_4");
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    Run(0.5f);
    Shot("first_start_10_playing_level_4");

    // Built after the fourth level has started, so it shows what the running game has stored by
    // now. The count of 4 is the three levels won plus the one just entered.
    Common::PlayerProfile profile;
    EXPECT_TRUE(profile.IsSkinOwned(2));
    EXPECT_EQ(profile.SelectedSkin(), 2);
    EXPECT_FALSE(profile.CanUseFreeSkinOffer());
    EXPECT_EQ(profile.StartedLevelsCount(), 4);

    // What the analytics and attribution files hold of the run: the game's events in order with
    // their keys in order, and a revenue record for every advertisement shown.
    using Keys = std::vector<std::string>;
    // The lists are compared as vectors, so a key that is missing, added or moved fails the check.
    // A finish event carries the six level keys followed by four of its own, ten in all.
    const Keys levelKeys{"level_number", "level_name",   "level_count",
                         "level_loop",   "level_random", "level_type"};
    Keys finishKeys = levelKeys;
    finishKeys.insert(finishKeys.end(), {"result", "time", "progress", "continue"});
    const Keys adKeys{"ad_type", "placement", "result", "connection"};
    std::vector<std::string> gameEvents;
    int adsWatched = 0;
    for (const auto& line : JsonLines(DataFolder() / Engine::LocalAppAnalytics::FileName)) {
        const std::string name = line.at("name");
        Keys keys;
        for (const auto& [key, value] : line.at("attributes").items()) keys.push_back(key);
        SCOPED_TRACE(line.dump());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Advertisement events are counted apart and kept out of gameEvents, because how
        // many there are depends on the network's fill, and the exact list below would otherwise
        // vary.
        if (name.rfind("video_ads_", 0) == 0) {
            EXPECT_EQ(keys, adKeys);
            // The comparison adds 1 for a watched advertisement and 0 for the other advertisement
            // events.
            adsWatched += name == "video_ads_watch";
            continue;
        }
        if (name == "level_start") {
            EXPECT_EQ(keys, levelKeys);
        }
        if (name == "level_finish") {
            EXPECT_EQ(keys, finishKeys);
            EXPECT_EQ(line["attributes"]["result"], "win");
        }
        // Level events get their number appended, so a start with level_number "1" becomes
        // "level_start 1". The number is read as a string, and get would throw if the file held it
        // as a JSON number.
        gameEvents.push_back(name == "level_start" || name == "level_finish"
                                 ? name + " " + line["attributes"]["level_number"].get<std::string>()
                                 : name);
    }
    EXPECT_EQ(gameEvents, (std::vector<std::string>{"technical", "level_start 1", "level_finish 1",
                                                    "level_start 2", "level_finish 2", "level_start 3",
                                                    "level_finish 3", "skin_unlock", "level_start 4"}));
    int fullscreenRevenues = 0;
    for (const auto& line : JsonLines(DataFolder() / Engine::LocalAttribution::FileName)) {
        SCOPED_TRACE(line.dump());
        Keys keys;
        for (const auto& [key, value] : line.items()) keys.push_back(key);
        EXPECT_EQ(keys, (Keys{"kind", "monetization_network", "mediation_network", "revenue", "currency",
                              "additional_parameters", "time"}));
        EXPECT_EQ(line["kind"], "ad_revenue");
        EXPECT_GT(line["revenue"].get<double>(), 0.0);
        EXPECT_EQ(line["additional_parameters"].size(), 8u);
        // Banner records also lie in this file but have no watch event, so only the other formats
        // count towards the total compared with adsWatched.
        fullscreenRevenues += line["additional_parameters"]["ad_format"] != "banner";
    }
    EXPECT_EQ(fullscreenRevenues, adsWatched) << "one revenue record per advertisement watched";
}

// A loss, a continue paid with the rewarded test advertisement (hits kept, a fresh miss allowance),
// a second loss declined, and a restart of the same level from the menu.
TEST_F(GameFixture, LossContinueThroughRewardedAdThenRestart) {
    // Must come before the launch, because Launch hands the script to the ad network right after
    // resetting the process state. With the loads scripted as filled, the continue does not depend
    // on the fill rate.
    ScriptRewardedLoads({true, true, true});
    LaunchToMenu();
    if (HasFatalFailure()) return;
    auto& reactor = Resolve<Gameplay::GameplayReactor>();
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    // One hit is scored before losing so that the continue has something to keep. A reset to zero
    // would otherwise look the same as a kept count.
    ASSERT_TRUE(StrikeAt(Target::Table));
    ASSERT_TRUE(RunUntil([&] { return reactor.HitCount() == 1; }, 2.f));
    LoseLevel();
    if (HasFatalFailure()) return;
    Shot("loss_01_losing_strike");
    ASSERT_TRUE(RunUntil([&] { return InState<States::LostState>() && IsShown("GameOverMenu"); }, 3.f));
    // Only the first seven characters are compared, so the label may carry more text after the
    // level number.
    EXPECT_EQ(TextOf("GameOverMenu", "LevelLabel").substr(0, 7), "LEVEL 1");
    Shot("loss_02_game_over");

    Tap("GameOverMenu", "ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return RewardedShown(); }, 2.f));
    // Showing can be dereferenced here because the wait above has just confirmed a rewarded
    // advertisement and no frame has run since.
    EXPECT_EQ(AdNetwork().Showing()->info.Placement, "lost");
    Run(1.f);
    Shot("loss_03_rewarded_countdown");
    ASSERT_TRUE(RunUntil([&] { return Find("Rewarded", "Close").ActiveInHierarchy(); }, 8.f));
    Shot("loss_04_rewarded_granted");
    Tap("Rewarded", "Close");
    // All three conditions are awaited together: the advertisement is gone, the state is playing
    // and the display has faded in. The counts are read only after the continue has fully taken
    // effect.
    ASSERT_TRUE(RunUntil(
        [&] { return !AdNetwork().Showing() && InState<States::PlayingState>() && IsShown("Hud"); }, 3.f));
    EXPECT_EQ(reactor.HitCount(), 1) << "a continue keeps the hits";
    EXPECT_EQ(reactor.MissCount(), 0) << "a miss allowance of three comes back whole";
    EXPECT_EQ(TextOf("HitsToWinBadge", "HitsToWin"), "2");
    Run(0.3f);
    Shot("loss_05_continued");

    // The miss count is back at zero, so the second loss needs the full number of hand strikes
    // again.
    LoseLevel();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return IsShown("GameOverMenu"); }, 3.f));
    // Declining speeds the countdown up; the restart button follows.
    ASSERT_TRUE(RunUntil([&] { return Find("GameOverMenu", "CancelButton").ActiveInHierarchy(); }, 4.f));
    Tap("GameOverMenu", "CancelButton");
    ASSERT_TRUE(RunUntil([&] { return Find("GameOverMenu", "RestartButton").ActiveInHierarchy(); }, 2.f));
    EXPECT_FALSE(Find("GameOverMenu", "ContinueButton").ActiveInHierarchy());
    Run(0.3f);
    Shot("loss_06_restart_offered");
    Tap("GameOverMenu", "RestartButton");
    ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 3.f));
    EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL 1");
    EXPECT_EQ(Common::PlayerProfile().StartedLevelsCount(), 2) << "the first play and the continue";
    Shot("loss_07_menu_after_restart");

    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return InState<States::PlayingState>(); }, 2.f));
    EXPECT_EQ(reactor.HitCount(), 0);
    EXPECT_EQ(reactor.MissCount(), 0);
}

// The settings popup pauses play: taps no longer strike while the weapon goes on travelling, and
// closing it enters play again in full, showing the counts as they stand.
TEST_F(GameFixture, SettingsPopupPausesAndResumes) {
    LaunchToMenu();
    if (HasFatalFailure()) return;
    auto& reactor = Resolve<Gameplay::GameplayReactor>();
    // The command is fired straight on the bus, past the interface, so the check covers the game's
    // own refusal to strike in the menu and not merely the absence of a control to tap.
    Resolve<Engine::SignalBus>().Fire<Common::Commands::Attack>();
    Step();
    EXPECT_FALSE(reactor.AttackTween().IsActive()) << "the attack command struck in the menu";
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    ASSERT_TRUE(StrikeAt(Target::Table));
    // Waiting for the strike to end as well as to count matters: a drop still under way when the
    // popup opens would make the later checks for an inactive strike fail.
    ASSERT_TRUE(RunUntil([&] { return reactor.HitCount() == 1 && !reactor.AttackTween().IsActive(); }, 2.f));

    Tap("SettingsButton", "Gear");
    ASSERT_TRUE(RunUntil([&] { return IsShown("SettingsPopup"); }, 2.f));
    EXPECT_TRUE(InState<States::PausedState>());
    EXPECT_TRUE(IsHidden("Hud"));
    Shot("settings_01_popup_over_play");

    const Engine::Vector3 before = Find("GameplayScene", "WeaponCarrier").GetTransform().Position();
    // Each round runs 15 frames and then a two-frame tap, 68 frames in all. The four taps
    // therefore fall at different points of the weapon's path, and the weapon has over a second to
    // move away from the saved position.
    for (int i = 0; i < 4; ++i) {
        Run(0.25f);
        TapAt(PlayArea());
    }
    EXPECT_NE(Find("GameplayScene", "WeaponCarrier").GetTransform().Position(), before)
        << "the weapon travels on";
    EXPECT_EQ(reactor.HitCount(), 1);
    EXPECT_EQ(reactor.MissCount(), 0);
    EXPECT_FALSE(reactor.AttackTween().IsActive()) << "a tap struck while paused";
    // The popup's dim takes those taps before the attack control could: the command itself,
    // fired while paused, must not strike either.
    Resolve<Engine::SignalBus>().Fire<Common::Commands::Attack>();
    Step();
    EXPECT_FALSE(reactor.AttackTween().IsActive()) << "the attack command struck while paused";
    EXPECT_EQ(reactor.HitCount() + reactor.MissCount(), 1);

    Tap("SettingsPopup", "CloseButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud") && IsHidden("SettingsPopup"); }, 2.f));
    EXPECT_TRUE(InState<States::PlayingState>());
    EXPECT_EQ(TextOf("HitsToWinBadge", "HitsToWin"), "2");
    // One start comes from the play button and one from closing the popup.
    EXPECT_EQ(Common::PlayerProfile().StartedLevelsCount(), 2)
        << "closing the popup starts play again in full";
    Shot("settings_02_resumed");
    // WinLevel compares the running count with the goal, so it goes on from the hit already scored
    // and lands only the missing ones.
    WinLevel();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([&] { return InState<States::WinState>(); }, 2.f));
}

// A strike still dropping when the popup opens decides the level while paused; closing the popup
// goes on to the result instead of leaving the level stuck at its goal.
TEST_F(GameFixture, StrikeThatDecidesWhilePausedWinsOnResume) {
    LaunchToMenu();
    if (HasFatalFailure()) return;
    auto& reactor = Resolve<Gameplay::GameplayReactor>();
    const int goal = Resolve<Gameplay::LevelGenerator>().HitCountGoal();
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    // Stops one hit short of the goal, so the next table strike decides the level. With a goal of
    // 3 this loop lands two.
    while (reactor.HitCount() < goal - 1) {
        const int hits = reactor.HitCount();
        ASSERT_TRUE(StrikeAt(Target::Table));
        ASSERT_TRUE(RunUntil([&] { return reactor.HitCount() > hits; }, 2.f));
    }

    // The finger leaves the play area and presses the gear within the same frame: the deciding
    // drop takes a few frames only.
    ASSERT_TRUE(
        RunUntil([&] { return !reactor.AttackTween().IsActive() && StrikeTarget() == Target::Table; }, 10.f));
    // The gear's position is worked out before the press. CentreOf updates the layout but runs no
    // frame, so the weapon is still over the table when the finger goes down.
    const Engine::Vector2 gear = CentreOf(Find("SettingsButton", "Gear"));
    int wins = 0;
    // The callback counts through a reference to wins, which is declared first and so outlives the
    // subscription's handle.
    auto counting =
        Resolve<Engine::SignalBus>().GetStream<Gameplay::Signals::Win>().Subscribe([&] { ++wins; });
    // The events are pushed by hand because StrikeAt followed by Tap would take four frames.
    // Releasing the play area and pressing the gear share a frame here, which makes it three and
    // leaves the drop still running when the popup opens.
    Engine::Input::PushDown(0, PlayArea());
    Step();
    ASSERT_TRUE(reactor.AttackTween().IsActive());
    Engine::Input::PushUp(0, PlayArea());
    Engine::Input::PushDown(0, gear);
    Step();
    Engine::Input::PushUp(0, gear);
    Step();
    ASSERT_TRUE(InState<States::PausedState>());
    // Guards the scenario itself: if the drop had already ended, the rest would test an ordinary
    // win and not one decided while paused.
    ASSERT_TRUE(reactor.AttackTween().IsActive()) << "the deciding drop ended before the popup opened";
    ASSERT_EQ(wins, 0);
    ASSERT_TRUE(RunUntil([&] { return !reactor.AttackTween().IsActive(); }, 1.f));
    EXPECT_EQ(wins, 1) << "the drop ends with the result while paused";
    // Two seconds is longer than the delay before a result is shown, so a result that was not held
    // back would have appeared by now.
    Run(2.f);
    EXPECT_TRUE(InState<States::PausedState>()) << "the result is held while the popup is open";
    Shot("paused_win_01_popup_at_goal");

    Tap("SettingsPopup", "CloseButton");
    EXPECT_TRUE(InState<States::PlayingState>());
    // These 54 frames, even with the two of the tap, stay below one second. The wait that follows
    // allows 0.3 seconds more, so the result must come close to the one-second mark, neither at
    // once nor much later.
    Run(0.9f);
    EXPECT_TRUE(InState<States::PlayingState>()) << "the result waits its second";
    ASSERT_TRUE(RunUntil([&] { return InState<States::WinState>(); }, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return IsShown("SkinUnlockingMenu"); }, 2.f));
    EXPECT_EQ(reactor.HitCount(), goal);
    EXPECT_TRUE(Common::PlayerProfile().IsCurrentLevelComplete());
}

// In the shop, a tap on an owned skin's cell equips it at once and remembers it.
TEST_F(GameFixture, ShopEquipsAnOwnedSkin) {
    {
        // Prepares both cases before the game reads the store: skin 3 is owned but not selected,
        // and skin 2 has full progress but is not owned. The block ends this profile's life before
        // the launch.
        Common::PlayerProfile stored = StoredProfile();
        stored.OwnSkin(3);
        stored.UpdateSkinProgress(2, 1.f);
    }
    LaunchToMenu();
    if (HasFatalFailure()) return;
    auto& applier = Resolve<Skins::SkinApplier>();
    ASSERT_EQ(EquippedWeapon(applier), "KitchenKnife");
    Tap("MainMenu", "ShopButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("ShopMenu"); }, 2.f));
    Run(0.5f);
    Shot("shop_01_open");

    Engine::Transform& cells = Find("ShopMenu", "Cells").GetTransform();
    // Cells are indexed from zero and skins are numbered from one, so skin 3 is child 2 and skin 2
    // is child 1. At least three children are needed before either is fetched.
    ASSERT_GE(cells.ChildCount(), 3);
    Tap(cells.GetChild(2)->GetGameObject());
    Run(0.3f);
    EXPECT_EQ(EquippedWeapon(applier), "Cleaver");
    EXPECT_EQ(Common::PlayerProfile().SelectedSkin(), 3);
    Shot("shop_02_owned_skin_equipped");

    // An unlocked skin not yet owned is only picked, not equipped.
    Tap(cells.GetChild(1)->GetGameObject());
    Run(0.3f);
    EXPECT_EQ(EquippedWeapon(applier), "Cleaver");
    EXPECT_EQ(Common::PlayerProfile().SelectedSkin(), 3);

    Tap("ShopMenu", "CloseButton");
    ASSERT_TRUE(RunUntil([&] { return IsHidden("ShopMenu"); }, 2.f));
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    Run(0.5f);
    Shot("shop_03_playing_with_cleaver");
}

// A second launch on the same data: no consent window, the next level after the win the first
// launch ended on, the settings and the skin progress as they were.
TEST_F(GameFixture, SecondLaunchContinuesWhereTheFirstStopped) {
    // Consent is given through the window and not written by the test, so the second launch also
    // proves that the game itself stored the answer.
    Launch();
    ASSERT_TRUE(
        RunUntil([&] { return FindObject("GDPRWindow") && Find("GDPRWindow").ActiveInHierarchy(); }, 5.f));
    Tap("GDPRWindow", "AcceptButton");
    ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 5.f));
    Tap("SettingsButton", "Gear");
    ASSERT_TRUE(RunUntil([&] { return IsShown("SettingsPopup"); }, 2.f));
    // A single tap turns sound off, as it is on in fresh data. The checks after the relaunch look
    // for it both in the profile and on the toggle.
    Tap("SettingsPopup", "SoundToggle");
    Tap("SettingsPopup", "CloseButton");
    ASSERT_TRUE(RunUntil([&] { return IsHidden("SettingsPopup"); }, 2.f));
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    WinLevel();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return IsShown("SkinUnlockingMenu"); }, 3.f));

    // Closed on the skin progress screen.
    Relaunch();
    // The new host starts after a reset of the process state, so the level, the consent and the
    // sound setting can reach it only through the data folder.
    EXPECT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 5.f));
    EXPECT_FALSE(FindObject("GDPRWindow") && Find("GDPRWindow").ActiveInHierarchy());
    EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL 2");
    EXPECT_FALSE(Common::PlayerProfile().IsSoundsEnabled());
    Shot("second_launch_01_menu_level_2");
    Tap("SettingsButton", "Gear");
    ASSERT_TRUE(RunUntil([&] { return IsShown("SettingsPopup"); }, 2.f));
    EXPECT_FALSE(Find("SettingsPopup", "SoundToggle").GetComponent<Engine::UI::Toggle>()->IsOn());
    Shot("second_launch_02_sound_still_off");
    Tap("SettingsPopup", "CloseButton");
    ASSERT_TRUE(RunUntil([&] { return IsHidden("SettingsPopup"); }, 2.f));

    // Closed during play: the same level again.
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    ASSERT_TRUE(StrikeAt(Target::Table));
    // Gives the strike time to land, so the level is left with play in progress. The zero hit
    // count after the relaunch then shows that hits within a level are not carried over.
    Run(0.5f);
    Relaunch();
    ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 5.f));
    EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL 2");
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("Hud"); }, 2.f));
    // The reactor is resolved anew because Relaunch destroyed the host that owned the earlier one.
    EXPECT_EQ(Resolve<Gameplay::GameplayReactor>().HitCount(), 0);
    WinLevel();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return InState<States::WinState>(); }, 2.f));
    // The win before the first relaunch gave 34% and this one adds the next step. Had the stored
    // progress been dropped, the text would stop at "34%" and the wait would run out.
    EXPECT_TRUE(RunUntil([&] { return TextOf("SkinUnlockingMenu", "Percentage") == "68%"; }, 5.f))
        << "the skin progress of the first launch was lost";
}

// A stored selected skin that the catalogue does not have: the first skin is equipped, the error is
// logged, and the game goes on to the menu.
TEST_F(GameFixture, UnknownStoredSkinEquipsTheFirstAndReachesTheMenu) {
    StoredProfile().SetSelectedSkin(99);
    // The capture has to exist before the launch, because the error is logged while the game
    // starts and equips the stored skin.
    Engine::LogCapture log;
    LaunchToMenu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(EquippedWeapon(Resolve<Skins::SkinApplier>()), "KitchenKnife");
    EXPECT_TRUE(log.Contains("no skin has the stored selected index 99", Engine::LogLevel::Error));
    // The fallback is also written back: the stored 99 has been replaced by 1, so the next start
    // would find a skin that exists.
    EXPECT_EQ(Common::PlayerProfile().SelectedSkin(), 1);
    Tap("MainMenu", "PlayButton");
    EXPECT_TRUE(RunUntil([&] { return InState<States::PlayingState>(); }, 2.f));
}
