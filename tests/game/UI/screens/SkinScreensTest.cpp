/*
 * Checks the two screens that follow a gained skin: the one that fills a progress bar and may
 * unlock the skin, and the one that presents an owned skin. Tests first report the skin through
 * the profile and signals, then call Show with the old and new progress and run time past the
 * fade-in and the fill. The fill lasts one second divided by the gain, which is where most run
 * times here come from. Button tests follow the free offer, the rewarded advertisement and the way
 * out.
 */
#include "ScreenFixture.h"
#include "UI/Layers/SkinOwnedMenu.h"
#include "UI/Layers/SkinUnlockingMenu.h"
#include "gui/Button.h"
#include "gui/CanvasGroup.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "render/ParticleSystem.h"

using namespace ScreenTests;
using Engine::GameObject;
using UI::Layers::SkinUnlockingMenu;

namespace {

class SkinUnlockingTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        MakeSkins(4);
        Load({"SkinUnlockingMenu"});
        AnswerAvailability();
        menu = &Get<SkinUnlockingMenu>();
    }
    float Fill() {
        return Find("SkinUnlockingMenu", "ProgressFill").GetComponent<Engine::UI::Image>()->FillAmount();
    }
    std::string Text(const char* name) {
        return Find("SkinUnlockingMenu", name).GetComponent<Engine::UI::Text>()->GetText();
    }
    std::string GetLabel() {
        return Find("SkinUnlockingMenu", "GetButton", "Label").GetComponent<Engine::UI::Text>()->GetText();
    }
    float Alpha(const char* group) {
        return Find("SkinUnlockingMenu", group).GetComponent<Engine::CanvasGroup>()->Alpha();
    }
    Engine::UI::Button& Button(const char* name) {
        return *Find("SkinUnlockingMenu", name).GetComponent<Engine::UI::Button>();
    }
    // The skin unlocker's report of a completed skin, which comes before the screen shows.
    void Unlock(int index) {
        profile->UpdateSkinProgress(index, 1.f);
        bus->Fire(Skins::Signals::SkinSelected(skins.Skins[std::size_t(index - 1)]));
        bus->Fire(Skins::Signals::SkinUnlocked(skins.Skins[std::size_t(index - 1)]));
    }

    SkinUnlockingMenu* menu = nullptr;
};

// 12.5 goes to the even 12, 13.5 to 14. The value 0.755f lies just under 0.755, so times 100 in
// double it is below 75.5 and would give 75; in single precision the product rounds to 75.5 and
// gives 76.
TEST(SkinUnlockingPercentage, RoundsHalvesToEvenInSinglePrecision) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.f, "0%"},     {0.4f, "40%"},   {0.125f, "12%"},
                 {0.135f, "14%"}, {0.755f, "76%"}, {1.f, "100%"}};
    std::string out;
    for (const auto& c : cases) {
        SkinUnlockingMenu::FormatPercentage(c.value, out);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST_F(SkinUnlockingTest, APartGainFillsOnceShownInTheDurationOverTheGainAndStaysLocked) {
    // The gain is 0.25, so the fill takes 1 / 0.25 = 4 seconds after the fade-in. The runs stop at
    // 3.5 seconds, before its end, and then go 0.6 further, past it.
    menu->Show(0.5f, 0.75f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_TRUE(Find("SkinUnlockingMenu", "ContinueButton").ActiveSelf());
    Run(0.2f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f) << "the bar waits for the fade-in";
    Run(0.05f + 3.5f);
    EXPECT_GT(Fill(), 0.5f);
    EXPECT_LT(Fill(), 0.75f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    EXPECT_EQ(Text("Percentage"), "75%");
    EXPECT_EQ(Text("Title"), "NEW SKIN");
    EXPECT_FLOAT_EQ(Alpha("LockedLook"), 1.f);
    EXPECT_FLOAT_EQ(Alpha("UnlockedLook"), 0.f);
    Tap(Find("SkinUnlockingMenu", "ContinueButton"));
    EXPECT_EQ(fired.Count("Escape"), 1);
}

TEST_F(SkinUnlockingTest, ACompletedSkinSwitchesToItsUnlockedLookWithTheSkinAndTheRays) {
    Unlock(2);
    menu->Show(0.8f, 1.f);
    // A skin that will be completed offers no Continue, since the unlocked look brings its own
    // buttons.
    EXPECT_FALSE(Find("SkinUnlockingMenu", "ContinueButton").ActiveSelf());
    Run(0.25f + 4.8f);
    EXPECT_LT(Fill(), 1.f) << "a gain of 0.2 takes five seconds";
    EXPECT_EQ(Text("Title"), "NEW SKIN");
    // 4.8 + 0.3 = 5.1 seconds of fill time, just past the five the gain needs, so the switch to
    // the unlocked look has begun.
    Run(0.3f);
    EXPECT_EQ(Text("Percentage"), "100%");
    EXPECT_EQ(Text("Title"), "UNLOCKED!");
    auto& sparks =
        *Find("SkinUnlockingMenu", "UnlockedLook", "Sparks").GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_EQ(
        Find("SkinUnlockingMenu", "UnlockedLook", "Skin").GetComponent<Engine::UI::Image>()->GetSprite(),
        skins.Skins[1]->Icon);
    auto& rays = Find("SkinUnlockingMenu", "Rays").GetTransform();
    const float before = rays.LocalEulerAngles().z;
    Run(0.5f);
    EXPECT_NE(rays.LocalEulerAngles().z, before) << "the rays turn";
    Run(0.3f);
    EXPECT_FLOAT_EQ(Alpha("UnlockedLook"), 1.f);
    EXPECT_FLOAT_EQ(Alpha("LockedLook"), 0.f);
}

TEST_F(SkinUnlockingTest, NoGainSetsTheBarAtOnceAndNeverCompletes) {
    // With a gain of zero the division for the duration has no result, so the bar and text are set
    // directly and the way on stays open.
    menu->Show(0.4f, 0.4f);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(Text("Percentage"), "40%");
    Run(2.f);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(Text("Title"), "NEW SKIN");
    EXPECT_TRUE(Find("SkinUnlockingMenu", "ContinueButton").ActiveSelf());
}

TEST_F(SkinUnlockingTest, AGainTooSmallToSeeThatCompletesTheSkinUnlocksOnceShown) {
    Unlock(2);
    // The gain is about 0.0000005, and one second divided by it would be some two million seconds,
    // about 24 days. Such a gain skips the fill but must still unlock.
    menu->Show(0.9999995f, 1.f);
    EXPECT_FALSE(Find("SkinUnlockingMenu", "ContinueButton").ActiveSelf());
    Run(0.6f);
    EXPECT_EQ(Text("Title"), "UNLOCKED!") << "not a fill of days with no way on";
    EXPECT_FLOAT_EQ(Alpha("UnlockedLook"), 1.f);
}

TEST_F(SkinUnlockingTest, TheFirstGetIsFreeAndTheNextOneNeedsARewardedAdvertisement) {
    ASSERT_TRUE(profile->CanUseFreeSkinOffer());
    Unlock(2);
    menu->Show(0.5f, 1.f);
    EXPECT_EQ(GetLabel(), "GET IT!");
    EXPECT_TRUE(Button("GetButton").Interactable()) << "free, with no advertisement loaded";
    Run(0.25f + 2.2f + 0.3f);
    // Starts as true, so the later false proves both that the handler ran and that the offer was
    // already used at that time.
    bool offerAtOwning = true;
    bus->GetStream<Common::Commands::OwnSelectedSkin>()
        .Subscribe([&] { offerAtOwning = profile->CanUseFreeSkinOffer(); })
        .AddTo(subscriptions);
    Tap(Find("SkinUnlockingMenu", "GetButton"));
    EXPECT_EQ(fired.Count("OwnSelectedSkin"), 1);
    EXPECT_FALSE(offerAtOwning) << "the offer is used up before the skin is owned";
    EXPECT_FALSE(Button("GetButton").Interactable());

    menu->Hide();
    Run(0.2f);
    Unlock(3);
    // The gain is now 0.4, so the fill takes 2.5 seconds, which the 2.6 in the last run covers.
    menu->Show(0.6f, 1.f);
    EXPECT_EQ(GetLabel(), "<sprite name=\"video\"> GET IT!");
    EXPECT_FALSE(Button("GetButton").Interactable()) << "no advertisement, no free offer";
    menu->Hide();
    Run(0.2f);
    // Set before the screen is shown again, so that the button comes up ready.
    adAvailable = true;
    Unlock(4);
    menu->Show(0.6f, 1.f);
    EXPECT_TRUE(Button("GetButton").Interactable());
    Run(0.25f + 2.6f + 0.3f);
    Tap(Find("SkinUnlockingMenu", "GetButton"));
    EXPECT_EQ(fired.Count("RequestSelectedSkin"), 1);
    EXPECT_EQ(fired.placements, (std::vector<std::string>{"win"}));
    // Still 1, from the free get: the paid way only asks for the skin and leaves owning it to the
    // reward.
    EXPECT_EQ(fired.Count("OwnSelectedSkin"), 1);
}

TEST_F(SkinUnlockingTest, DenyTurnsBothButtonsOffAndGoesOnLeavingTheOfferForLater) {
    Unlock(2);
    menu->Show(0.5f, 1.f);
    Run(0.25f + 2.2f + 0.3f);
    Tap(Find("SkinUnlockingMenu", "DenyButton"));
    EXPECT_EQ(fired.Count("Escape"), 1);
    EXPECT_FALSE(Button("GetButton").Interactable());
    EXPECT_FALSE(Button("DenyButton").Interactable());
    // Denying gives up neither the offer nor the unlocked skin, so both remain for a later visit.
    EXPECT_TRUE(profile->CanUseFreeSkinOffer());
    EXPECT_TRUE(profile->IsSkinUnlocked(2));
}

TEST_F(ScreenFixture, TheOwnedScreenShowsTheSkinItStoredFirstAndItsContinueEquipsIt) {
    MakeSkins(3);
    Load({"SkinOwnedMenu"});
    auto& owned = Get<UI::Layers::SkinOwnedMenu>();
    // A state subscribes later than the screen and shows it from the same signal.
    bus->GetStream<Skins::Signals::SkinOwned>().Subscribe([&] { owned.Show(); }).AddTo(subscriptions);
    profile->OwnSkin(3);
    bus->Fire(
        Skins::Signals::SkinOwned(skins.Skins[2], Skins::SkinOwnType::Specific, Skins::SkinOwnReason::Ads));
    EXPECT_EQ(Find("SkinOwnedMenu", "Skin").GetComponent<Engine::UI::Image>()->GetSprite(),
              skins.Skins[2]->Icon);
    auto& rays = Find("SkinOwnedMenu", "Rays").GetTransform();
    Run(0.3f);
    const float turned = rays.LocalEulerAngles().z;
    EXPECT_NE(turned, 0.f);
    Tap(Find("SkinOwnedMenu", "ContinueButton"));
    EXPECT_EQ(fired.names, (std::vector<std::string>{"ApplySkin3", "Escape"}));
    Run(0.2f);
    // The test itself calls no Hide, so the tap on Continue is what leads to the fade-out.
    EXPECT_FLOAT_EQ(owned.GetComponent<Engine::CanvasGroup>()->Alpha(), 0.f);
    const float stopped = rays.LocalEulerAngles().z;
    Run(0.3f);
    EXPECT_EQ(rays.LocalEulerAngles().z, stopped) << "the rays stop once hidden";
}

}  // namespace
