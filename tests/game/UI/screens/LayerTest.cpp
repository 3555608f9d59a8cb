/*
 * Uses the main menu to pin down how a layer fades in and out. Show and Hide animate alpha and
 * scale, but input comes on only when a show has finished and goes off as soon as Hide is called.
 * A fade that interrupts another starts from the alpha of the last completed fade, not from the
 * current one.
 */
#include "ScreenFixture.h"
#include "UI/Layers/MainMenu.h"
#include "gui/Button.h"
#include "gui/CanvasGroup.h"
#include "gui/Text.h"

using namespace ScreenTests;
using UI::Layers::MainMenu;

namespace {

class LayerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Load({"MainMenu"});
        menu = &Get<MainMenu>();
        group = menu->GetComponent<Engine::CanvasGroup>();
        play = &Find("MainMenu", "PlayButton");
    }
    // Taps need both flags, so the layer counts as taking input only when both are on.
    bool Input() const { return group->Interactable() && group->BlocksRaycasts(); }
    float Scale() const { return menu->GetTransform().LocalScale().x; }

    MainMenu* menu = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::GameObject* play = nullptr;
};

TEST_F(LayerTest, MenuStartsHiddenAndShowFadesInBeforeTakingInput) {
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    EXPECT_FALSE(Input());
    // Tapping the hidden button shows that an invisible layer does not react.
    Tap(*play);
    EXPECT_EQ(fired.Count("Play"), 0);

    menu->Show(12, "Hit between the fingers 10 times");
    EXPECT_EQ(Find("MainMenu", "LevelLabel").GetComponent<Engine::UI::Text>()->GetText(), "LEVEL 12");
    EXPECT_EQ(Find("MainMenu", "Goal").GetComponent<Engine::UI::Text>()->GetText(),
              "Hit between the fingers 10 times");

    Frame();
    EXPECT_GT(Scale(), 1.1f);  // popped to 1.15 and shrinking
    EXPECT_LT(Scale(), 1.15f);
    Run(0.2f);
    EXPECT_LT(group->Alpha(), 1.f);
    EXPECT_FALSE(Input());
    Tap(*play);
    EXPECT_EQ(fired.Count("Play"), 0) << "no input before the fade-in has ended";

    // Together with the earlier frame and 0.2 seconds this passes the end of the fade-in.
    Run(0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_TRUE(Input());
    Tap(*play);
    EXPECT_EQ(fired.Count("Play"), 1);
}

TEST_F(LayerTest, HideTurnsInputOffFirstAndLeavesTheLayerActive) {
    menu->Show(1, "");
    Run(0.3f);
    ASSERT_TRUE(Input());
    menu->Hide();
    EXPECT_FALSE(Input()) << "off before any frame";
    Run(0.1f);
    EXPECT_GT(group->Alpha(), 0.f);
    EXPECT_GT(Scale(), 1.f);
    Run(0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    // A hidden layer rests at 1.15, the size from which the next show shrinks to 1.
    EXPECT_FLOAT_EQ(Scale(), 1.15f);
    EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
    Tap(*play);
    EXPECT_EQ(fired.Count("Play"), 0);
}

TEST_F(LayerTest, HideDuringShowStartsFromTheRememberedAlphaAndNeverTakesInput) {
    menu->Show(1, "");
    Run(0.15f);
    // Makes sure that the show is well under way, so the drop to 0 below is a real jump and not
    // just a fade that had hardly begun.
    ASSERT_GT(group->Alpha(), 0.4f);
    menu->Hide();
    Frame();
    // The last completed fade left alpha 0; the interrupted show never completed.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    Run(0.5f);
    EXPECT_FALSE(Input());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
}

TEST_F(LayerTest, ShowDuringHideKeepsInputOffUntilTheShowEnds) {
    menu->Show(1, "");
    Run(0.3f);
    menu->Hide();
    // Part of the hide has played, but it has not completed, so the remembered alpha is still the
    // 1 left by the first show.
    Run(0.05f);
    menu->Show(2, "");
    Frame();
    EXPECT_FALSE(Input());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f) << "from the alpha of the last completed fade";
    Run(0.3f);
    EXPECT_TRUE(Input());
    // Showing a shown layer pops it again.
    menu->Show(3, "");
    Frame();
    EXPECT_GT(Scale(), 1.1f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
}

TEST_F(LayerTest, FadesFollowGameTimeWhilePressAnimationsRunInRealTime) {
    menu->Show(1, "");
    Run(0.3f);
    Engine::Time::SetTimeScale(0.f);
    menu->Hide();
    Run(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f) << "stopped game time stops the fade";

    Engine::Time::SetTimeScale(1.f);
    // Replaces the hide that was frozen half way, and the run lets the button take input again
    // before time stops.
    menu->Show(1, "");
    Run(0.3f);
    Engine::Time::SetTimeScale(0.f);
    Press(*play);
    Run(0.1f);
    // The button shrinks to 0.92 although game time stands still, so the press animation does not
    // depend on the time scale.
    EXPECT_NEAR(play->GetTransform().LocalScale().x, 0.92f, 1e-3f);
    Release(*play);
    Run(0.3f);
    EXPECT_NEAR(play->GetTransform().LocalScale().x, 1.f, 1e-3f);
    Engine::Time::SetTimeScale(1.f);
}

}  // namespace
