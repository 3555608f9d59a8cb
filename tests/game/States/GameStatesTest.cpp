#include "Flow/GameFixture.h"

#include "Gameplay/Signals.h"
#include "Skins/SkinsSequence.h"
#include "States/MenuState.h"
#include "States/PlayingState.h"
#include "States/WinState.h"
#include "UI/AttackReaction.h"
#include "UI/ShopSkinCell.h"
#include "core/Resources.h"
#include "di/SignalBus.h"
#include "gui/Button.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The whole game on the Null renderer: the state machine with its real screens and services.
class GameStatesTest : public GameFixture {
protected:
    GameStatesTest() : GameFixture(true) {}

    void PlayToTheDecidingStrike() {
        Tap("MainMenu", "PlayButton");
        ASSERT_TRUE(RunUntil([&] { return InState<States::PlayingState>() && IsShown("Hud"); }, 2.f));
        auto& reactor = Resolve<Gameplay::GameplayReactor>();
        const int goal = Resolve<Gameplay::LevelGenerator>().HitCountGoal();
        while (reactor.HitCount() < goal - 1) {
            const int hits = reactor.HitCount();
            ASSERT_TRUE(StrikeAt(Target::Table));
            ASSERT_TRUE(RunUntil([&] { return reactor.HitCount() > hits; }, 2.f));
        }
    }
};

// The switch after the result waits one second of real time, whatever the time scale, and a pause
// asked for meanwhile changes nothing.
TEST_F(GameStatesTest, ResultSwitchWaitsOneRealSecondAndIgnoresAPause) {
    LaunchToMenu();
    if (HasFatalFailure()) return;
    PlayToTheDecidingStrike();
    if (HasFatalFailure()) return;

    double wonAt = -1.0;
    auto won = Resolve<Engine::SignalBus>().GetStream<Gameplay::Signals::Win>().Subscribe(
        [&] { wonAt = Engine::Time::UnscaledTime(); });
    ASSERT_TRUE(StrikeAt(Target::Table));
    ASSERT_TRUE(RunUntil([&] { return wonAt >= 0.0; }, 1.f));
    Engine::Time::SetTimeScale(0.f);
    Tap("SettingsButton", "Gear");
    EXPECT_TRUE(InState<States::PlayingState>()) << "a pause during the delay was taken";

    ASSERT_TRUE(RunUntil([&] { return InState<States::WinState>(); }, 2.f));
    const double waited = Engine::Time::UnscaledTime() - wonAt;
    EXPECT_GE(waited, 1.0 - 1e-4);
    EXPECT_LE(waited, 1.0 + Frame + 1e-4);
    Engine::Time::SetTimeScale(1.f);
}

// The composition root's own bindings, as the game makes them: the attack reactions' pool, the
// shop's cell factory, the skins sequence given to the shop menu only, and the application settings.
TEST_F(GameStatesTest, TheGameInstallersOwnBindings) {
    LaunchToMenu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Engine::Application::MultiTouchEnabled());

    Engine::GameObject* reactions = FindObject("AttackReactions");
    ASSERT_NE(reactions, nullptr) << "the pool's group";
    EXPECT_EQ(reactions->GetTransform().ChildCount(), 10) << "made up front";
    std::vector<Engine::GameObject*> pooled;
    for (int i = 0; i < reactions->GetTransform().ChildCount(); ++i)
        pooled.push_back(&reactions->GetTransform().GetChild(i)->GetGameObject());
    UI::AttackReaction* reaction =
        Resolve<UI::AttackReaction::Factory>().Create(UI::AttackReaction::Settings{});
    ASSERT_NE(reaction, nullptr);
    EXPECT_NE(std::find(pooled.begin(), pooled.end(), &reaction->GetGameObject()), pooled.end())
        << "taken from the pool, not made";

    const auto skins = Engine::Resources::Load<Skins::SkinsSequence>("skins/SkinsSequence.json");
    ASSERT_FALSE(skins->Skins.empty());
    UI::ShopSkinCell* cell = Resolve<UI::ShopSkinCell::Factory>().Create(skins->Skins[1]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Skin(), skins->Skins[1]);

    EXPECT_THROW(Resolve<std::shared_ptr<const Skins::SkinsSequence>>(), std::exception)
        << "the sequence is the shop menu's alone";
    Tap("MainMenu", "ShopButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("ShopMenu"); }, 2.f));
    EXPECT_GT(scene().FindObjectsOfType<UI::ShopSkinCell>().size(), 1u) << "the shop menu got its skins";
}

// The count of started levels stays at its top instead of turning negative.
TEST_F(GameStatesTest, StartedLevelsCountAtTheTopStaysThere) {
    StoredProfile().SetStartedLevelsCount(std::numeric_limits<int>::max());
    LaunchToMenu();
    if (HasFatalFailure()) return;
    Tap("MainMenu", "PlayButton");
    ASSERT_TRUE(RunUntil([&] { return InState<States::PlayingState>(); }, 2.f));
    EXPECT_EQ(Common::PlayerProfile().StartedLevelsCount(), std::numeric_limits<int>::max());
}

// With every skin owned there is nothing to unlock: the win goes straight on to the menu with the
// next level built, and that level is not complete.
TEST_F(GameStatesTest, WinWithEverySkinOwnedGoesStraightToTheNextLevel) {
    {
        Common::PlayerProfile stored = StoredProfile();
        Starting::RegisterGameTypes();
        const auto skins = Engine::Resources::Load<Skins::SkinsSequence>("skins/SkinsSequence.json");
        for (const auto& skin : skins->Skins) stored.OwnSkin(skin->Index);
    }
    LaunchToMenu();
    if (HasFatalFailure()) return;
    PlayToTheDecidingStrike();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StrikeAt(Target::Table));

    bool unlockingShown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            unlockingShown = unlockingShown || !IsHidden("SkinUnlockingMenu");
            return InState<States::MenuState>();
        },
        3.f));
    EXPECT_FALSE(unlockingShown);
    ASSERT_TRUE(RunUntil([&] { return MenuTakesTaps(); }, 3.f));
    EXPECT_EQ(TextOf("MainMenu", "LevelLabel"), "LEVEL 2");
    EXPECT_FALSE(Common::PlayerProfile().IsCurrentLevelComplete());
    EXPECT_EQ(Common::PlayerProfile().LevelNumber(), 2);
}

// A skin owned from the shop shows the skin-owned screen over the menu; its continue asks to leave,
// which the menu does not handle: the screen hides itself and the shop is still there.
TEST_F(GameStatesTest, SkinOwnedFromTheShopLeavesTheMenuAsItWas) {
    StoredProfile().UpdateSkinProgress(2, 1.f);
    ScriptRewardedLoads({true, true});
    LaunchToMenu();
    if (HasFatalFailure()) return;
    Tap("MainMenu", "ShopButton");
    ASSERT_TRUE(RunUntil([&] { return IsShown("ShopMenu"); }, 2.f));
    ASSERT_TRUE(RunUntil(
        [&] {
            return Find("ShopMenu", "GetRandomButton").GetComponent<Engine::UI::Button>()->IsInteractable();
        },
        3.f));
    Tap("ShopMenu", "GetRandomButton");
    ASSERT_TRUE(RunUntil([&] { return RewardedShown(); }, 2.f));
    EXPECT_EQ(AdNetwork().Showing()->info.Placement, "shop");
    ASSERT_TRUE(RunUntil([&] { return Find("Rewarded", "Close").ActiveInHierarchy(); }, 8.f));
    Tap("Rewarded", "Close");
    ASSERT_TRUE(RunUntil([&] { return IsShown("SkinOwnedMenu"); }, 2.f));
    EXPECT_TRUE(Common::PlayerProfile().IsSkinOwned(2));

    Tap("SkinOwnedMenu", "ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return IsHidden("SkinOwnedMenu"); }, 2.f));
    EXPECT_TRUE(InState<States::MenuState>());
    EXPECT_TRUE(IsShown("ShopMenu"));
    EXPECT_EQ(Common::PlayerProfile().SelectedSkin(), 2);
}

}  // namespace
