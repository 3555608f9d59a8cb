/*
 * Drives the HUD, the loading screen, the settings controls and the attack control through a
 * shared scene fixture and checks what a player would see. Tests load screens by name, cause a
 * change by a direct call, a fired signal or a tap, advance time with Frame or Run, then read
 * sprites, texts, alphas and particle counts from the live objects. Commands the screens send
 * collect in the fixture's fired record, which a test clears when only later ones matter. A screen
 * must be loaded before its parts are looked up, and slides and fades need Run before their end
 * state can be read.
 */
#include "ScreenFixture.h"
#include "UI/Layers/Hud.h"
#include "UI/Layers/LoadingScreen.h"
#include "UI/Layers/SettingsPopup.h"
#include "UI/LifeIndicator.h"
#include "UI/SettingsButton.h"
#include "gui/CanvasGroup.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/Toggle.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"

using namespace ScreenTests;
using Engine::GameObject;

namespace {

// An object without an Image, or an Image without a sprite, gives an empty name, so callers can
// compare names without a null check.
std::string SpriteName(GameObject& o) {
    auto* image = o.GetComponent<Engine::UI::Image>();
    return image && image->GetSprite() ? image->GetSprite()->Name() : "";
}
std::string TextOf(GameObject& o) {
    return o.GetComponent<Engine::UI::Text>()->GetText();
}
// The object must carry the particle system itself, so tests pass the Burst or Sparks object and
// not the icon or badge around it.
Engine::ParticleSystem& Particles(GameObject& o) {
    return *o.GetComponent<Engine::ParticleSystem>();
}

// --- heads-up display ------------------------------------------------------------------------------

class HudTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Load({"Hud"});
        hud = &Get<UI::Layers::Hud>();
    }
    // Takes a zero-based index while the scene names count from one: Life(2) finds Life3.
    GameObject& Life(int i) { return Find("Hud", "Life" + std::to_string(i + 1)); }
    // "on", "off" or "hidden" for each icon.
    std::string Lives() {
        std::string out;
        for (int i = 0; i < hud->LifeIndicatorCount(); ++i) {
            GameObject& life = Life(i);
            if (!out.empty()) out += " ";
            // Activity is tested first, so an inactive icon reads as hidden whatever sprite it
            // holds. An active icon with any sprite other than icon_heart counts as off.
            out += !life.ActiveSelf() ? "hidden" : SpriteName(life) == "icon_heart" ? "on" : "off";
        }
        return out;
    }
    float Fill() { return Find("Hud", "HitFill").GetComponent<Engine::UI::Image>()->FillAmount(); }

    UI::Layers::Hud* hud = nullptr;
};

TEST_F(HudTest, ResetShowsTheGoalsLivesWithTheSpentOnesFirstAndTheHitBar) {
    ASSERT_GE(hud->LifeIndicatorCount(), 5) << "one icon for each miss the largest goal allows";
    // The arguments are hits to win, misses allowed, hits made and misses made. Here 3 of the 5
    // icons show, 1 of them spent, the fill is 4 / 10 = 0.4 and the badge counts 10 - 4 = 6 hits
    // left.
    hud->ResetIndicators(10, 3, 4, 1);
    EXPECT_EQ(Lives(), "off on on hidden hidden");
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(TextOf(Find("Hud", "HitsToWin")), "6");
    EXPECT_EQ(Particles(Find("Hud", "Life1", "Burst")).particleCount(), 0)
        << "a spent life shows without a burst";

    hud->Show("Hit between the fingers 10 times");
    EXPECT_EQ(TextOf(Find("Hud", "Goal")), "Hit between the fingers 10 times");

    // The next life to go is the first one still on, here the second icon. The frame after it lets
    // the burst emit before its particles are counted.
    hud->ShowLostLife();
    Frame();
    EXPECT_EQ(Lives(), "off off on hidden hidden");
    EXPECT_GT(Particles(Find("Hud", "Life2", "Burst")).particleCount(), 0);

    hud->IncreaseHitCountIndicator();
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(TextOf(Find("Hud", "HitsToWin")), "5");
}

TEST_F(HudTest, AContinueShowsTheKeptMissesAndALifeBurstsOnlyOnce) {
    hud->ResetIndicators(10, 5, 6, 2);  // a continue on a goal of 5 leaves 2 misses
    EXPECT_EQ(Lives(), "off off on on on");
    hud->ShowLostLife();
    EXPECT_EQ(Lives(), "off off off on on");

    auto& third = *Life(2).GetComponent<UI::LifeIndicator>();
    auto& burst = Particles(Find("Hud", "Life3", "Burst"));
    Frame();
    const int first = burst.particleCount();
    ASSERT_GT(first, 0);
    // Waits until the first burst has died out, so that particles seen later can only come from a
    // new burst.
    Run(0.8f);
    ASSERT_EQ(burst.particleCount(), 0);
    third.Lose();
    Frame();
    EXPECT_EQ(burst.particleCount(), 0) << "a second loss of the same life bursts no more";
    // Showing the life as on arms its burst again; without this the next Lose would stay as quiet
    // as the one above.
    third.Show(true);
    third.Lose();
    Frame();
    EXPECT_GT(burst.particleCount(), 0);
}

TEST_F(HudTest, HitsInQuickSuccessionRestartTheBarSparksButLetTheNumberSparksLive) {
    hud->ResetIndicators(10, 3, 0, 0);
    auto& bar = Particles(Find("Hud", "HitFill", "Sparks"));
    auto& number = Particles(Find("Hud", "HitsToWinBadge", "Sparks"));
    hud->IncreaseHitCountIndicator();
    Frame();
    // The size of one burst is measured, not written as a number, so the test still holds when the
    // scene's emission counts change.
    const int barBurst = bar.particleCount();
    const int numberBurst = number.particleCount();
    ASSERT_GT(barBurst, 0);
    hud->IncreaseHitCountIndicator();
    Frame();
    // The second hit comes while the sparks of the first still live. The bar clears them and emits
    // afresh, so it stays at one burst; the badge adds to them, so its count doubles.
    EXPECT_EQ(bar.particleCount(), barBurst);
    EXPECT_EQ(number.particleCount(), 2 * numberBurst);
    // Every entry into play starts the sparks from nothing.
    hud->ResetIndicators(10, 3, 2, 0);
    EXPECT_EQ(bar.particleCount() + number.particleCount(), 0);
}

TEST_F(HudTest, AMissGoalAboveTheIconsShowsWhatThereIsAndReportsTheRest) {
    Engine::LogCapture log;
    // With 7 misses allowed, 6 spent and 5 icons, each icon shows as off. The log counts lives
    // from zero: life 5 is the sixth, and the next loss is life 6, the seventh.
    hud->ResetIndicators(10, 7, 0, 6);
    EXPECT_EQ(Lives(), "off off off off off");
    EXPECT_TRUE(log.Contains("cannot show life 5: it has 5 life icons"));
    hud->ShowLostLife();
    EXPECT_TRUE(log.Contains("cannot lose life 6"));
    // A goal of zero hits is already reached.
    hud->ResetIndicators(0, 1, 0, 0);
    // With no hits to reach, the bar must read full, where a plain division would be 0 / 0.
    EXPECT_FLOAT_EQ(Fill(), 1.f);
    EXPECT_EQ(TextOf(Find("Hud", "HitsToWin")), "0");
}

// --- loading screen --------------------------------------------------------------------------------

class LoadingScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Load({"LoadingScreen"});
        group = Get<UI::Layers::LoadingScreen>().GetComponent<Engine::CanvasGroup>();
        fill = Find("LoadingScreen", "LoadingFill").GetRectTransform();
    }
    // The bar grows by moving its right anchor, a fraction of the parent's width, so 0.15 is 15
    // percent and 1 is full.
    float Bar() const { return fill->AnchorMax().x; }

    Engine::CanvasGroup* group = nullptr;
    Engine::RectTransform* fill = nullptr;
};

TEST_F(LoadingScreenTest, FillsDuringStartUpThenCompletesInASecondAndVanishes) {
    EXPECT_FLOAT_EQ(Bar(), 0.15f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f) << "the loading screen starts visible";
    bus->Fire<Common::Signals::LoadingStarted>();
    Run(1.f);
    // Remembers the width before completion, so the next check proves that the bar goes on from
    // there and does not drop back.
    const float early = Bar();
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(early, 1.f);

    bus->Fire<Common::Signals::LoadingComplete>();
    Run(0.5f);
    EXPECT_GT(Bar(), early);
    EXPECT_LT(Bar(), 1.f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    // 0.5 + 0.55 = 1.05 seconds, just past the one second that completion takes. The extra frame
    // lets the hide that follows take effect.
    Run(0.55f);
    EXPECT_FLOAT_EQ(Bar(), 1.f);
    Frame();
    // Its remembered alpha is 0, so the first hide makes it vanish at once.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(LoadingScreenTest, ALongStartUpWaitsWithAFullBarAndACompletionAloneStillHides) {
    bus->Fire<Common::Signals::LoadingStarted>();
    // Four seconds are enough to fill the bar, yet the screen stays up, because a full bar alone
    // does not hide it.
    Run(4.f);
    EXPECT_FLOAT_EQ(Bar(), 1.f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    bus->Fire<Common::Signals::LoadingComplete>();
    Run(1.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
}

TEST_F(LoadingScreenTest, ACompletionWithoutAStartFillsFromTheWakeWidth) {
    bus->Fire<Common::Signals::LoadingComplete>();
    Run(0.5f);
    EXPECT_GT(Bar(), 0.15f);
    EXPECT_LT(Bar(), 1.f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(Bar(), 1.f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
}

// --- settings --------------------------------------------------------------------------------------

class SettingsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Routes the Settings command to the popup's Show. It has to be in place before the
        // screens load and their container is built.
        extraBindings = [](Engine::Container& c) {
            c.BindSignal<Common::Commands::Settings>()
                .ToMethod<UI::Layers::SettingsPopup>(&UI::Layers::SettingsPopup::Show)
                .FromResolve();
        };
    }
    // Kept apart from SetUp so that a test can write the stored profile first; the switches take
    // their state from it on loading.
    void LoadSettings() {
        Load({"SettingsButton", "SettingsPopup"});
        popup = Get<UI::Layers::SettingsPopup>().GetComponent<Engine::CanvasGroup>();
        button = Get<UI::SettingsButton>().GetComponent<Engine::CanvasGroup>();
    }
    Engine::Vector2 Knob(const char* toggle) {
        return Find(toggle, "Knob").GetRectTransform()->AnchoredPosition();
    }
    // The picture on the switch's row: "icon_sound_on", "icon_sound_off"...
    std::string Icon(const char* row) {
        const auto& sprite = Find(row, "Icon").GetComponent<Engine::UI::Image>()->GetSprite();
        return sprite ? sprite->Name() : std::string();
    }
    float ActiveAlpha(const char* toggle) {
        return Find(toggle, "Active").GetComponent<Engine::UI::Image>()->GetColor().a;
    }

    Engine::CanvasGroup* popup = nullptr;
    Engine::CanvasGroup* button = nullptr;
};

TEST_F(SettingsTest, SwitchesStartFromTheStoredSettingsWithoutFiringAndMirrorTheirHandle) {
    Common::PlayerProfile().SetIsSoundsEnabled(false);
    LoadSettings();
    EXPECT_FALSE(Find("SoundToggle").GetComponent<Engine::UI::Toggle>()->IsOn());
    EXPECT_TRUE(Find("VibrationToggle").GetComponent<Engine::UI::Toggle>()->IsOn());
    // Putting a switch into its stored state must not send EnableSounds or EnableVibration, which
    // report a change by the player.
    EXPECT_TRUE(fired.names.empty());
    // An off switch keeps its scene look; an on one slides to the mirrored position.
    EXPECT_EQ(Knob("SoundToggle"), Engine::Vector2(-50, 0));
    Run(0.35f);
    EXPECT_EQ(Knob("VibrationToggle"), Engine::Vector2(50, 0));
    EXPECT_FLOAT_EQ(ActiveAlpha("VibrationToggle"), 1.f);
    EXPECT_FLOAT_EQ(ActiveAlpha("SoundToggle"), 0.f);
    EXPECT_EQ(Icon("SoundRow"), "icon_sound_off");
    EXPECT_EQ(Icon("VibrationRow"), "icon_vibration_on");
}

TEST_F(SettingsTest, TheGearOpensThePopupWhichPausesSwitchesAndResumesOnClose) {
    LoadSettings();
    EXPECT_FLOAT_EQ(button->Alpha(), 1.f) << "the settings button starts visible";
    Tap(Find("SettingsButton", "Gear"));
    // The command's method binding runs before the other handlers, and the popup pauses first thing.
    EXPECT_EQ(fired.names, (std::vector<std::string>{"Pause", "Settings"}));
    EXPECT_FALSE(button->BlocksRaycasts());
    Run(0.3f);
    EXPECT_FLOAT_EQ(button->Alpha(), 0.f);
    EXPECT_TRUE(popup->Interactable());

    fired = {};
    Tap(Find("SoundToggle"));
    Tap(Find("VibrationToggle"));
    Tap(Find("SettingsPopup", "PrivacyButton"));
    EXPECT_EQ(fired.names, (std::vector<std::string>{"EnableSounds", "EnableVibration", "PrivacyPolicy"}));
    // Both switches start on, so one tap each sends false. The privacy command carries no value,
    // hence two values for three names.
    EXPECT_EQ(fired.values, (std::vector<bool>{false, false}));
    Run(0.35f);
    EXPECT_EQ(Knob("SoundToggle"), Engine::Vector2(-50, 0));
    EXPECT_EQ(Icon("SoundRow"), "icon_sound_off");
    EXPECT_EQ(Icon("VibrationRow"), "icon_vibration_off");
    Tap(Find("SoundToggle"));
    EXPECT_EQ(Icon("SoundRow"), "icon_sound_on");

    // Also drops the EnableSounds command of the tap just above, so Resume must stand alone.
    fired = {};
    Tap(Find("SettingsPopup", "CloseButton"));
    EXPECT_EQ(fired.names, (std::vector<std::string>{"Resume"}));
    // Taps pass through the popup at once, while its alpha still needs the run below to reach 0.
    EXPECT_FALSE(popup->BlocksRaycasts());
    Run(0.3f);
    EXPECT_FLOAT_EQ(popup->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(button->Alpha(), 1.f);
    EXPECT_TRUE(button->Interactable());
}

TEST_F(SettingsTest, AQuickSecondChangeRunsBesideTheFirstAndEndsWhereTheLastWent) {
    LoadSettings();
    Tap(Find("SettingsButton", "Gear"));
    Run(0.3f);
    ASSERT_EQ(Knob("SoundToggle"), Engine::Vector2(50, 0)) << "sounds are on at first start";
    Tap(Find("SoundToggle"));  // off
    Run(0.1f);
    Tap(Find("SoundToggle"));  // on again before the first slide ended
    Run(0.5f);
    EXPECT_EQ(Knob("SoundToggle"), Engine::Vector2(50, 0));
    EXPECT_FLOAT_EQ(ActiveAlpha("SoundToggle"), 1.f);
    // The gear's Pause and Settings add no value, so the record needs no clearing. Both taps
    // report in order although the second overtook the first slide.
    EXPECT_EQ(fired.values, (std::vector<bool>{false, true}));
}

// --- the attack control ----------------------------------------------------------------------------

TEST_F(ScreenFixture, AttackControlStrikesOnEveryPressAnywhereOnThePlayArea) {
    Load({"AttackControl"});
    for (Engine::Vector2 at :
         {Engine::Vector2(100, 200), Engine::Vector2(540, 960), Engine::Vector2(1000, 1800)}) {
        Engine::Input::PushDown(0, at);
        Frame();
        Engine::Input::PushUp(0, at);
        Frame();
    }
    EXPECT_EQ(fired.Count("Attack"), 3);
    // This press is not released before the count is read, so the fourth strike can only come from
    // the press.
    Engine::Input::PushDown(0, {300, 300});
    Frame();
    EXPECT_EQ(fired.Count("Attack"), 4) << "the press strikes, not the release";
}

}  // namespace
