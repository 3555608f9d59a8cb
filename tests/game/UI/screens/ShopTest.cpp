/*
 * Checks the shop page: how cells show locked, unlocked, owned and selected skins, what a tap on
 * them sends, and when the two video buttons can be pressed. LoadShop writes skin progress to the
 * stored profile before the screen loads, and later changes go to the profile first and then out
 * as signals, in the order the cells rely on. Skin numbers count from one, while the skins list
 * and the cell list count from zero.
 */
#include "ScreenFixture.h"
#include "UI/Layers/ShopMenu.h"
#include "UI/ShopSkinCell.h"
#include "gui/Button.h"
#include "gui/Image.h"

using namespace ScreenTests;
using Engine::GameObject;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x4A90E2 gives 74 / 255, 144 / 255
// and 226 / 255, about 0.29, 0.565 and 0.886.
constexpr Engine::Color Hex(unsigned rgb) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, 1.f};
}
// The cell template's colours.
const Engine::Color Owned = Hex(0x4A90E2);
const Engine::Color Unlocked = Hex(0x6C5CE7);
const Engine::Color Selected = Hex(0xFFB627);

// The tolerance of 0.003 is under one colour step, 1 / 255 or about 0.0039, so a channel off by
// one step fails. Alpha is not compared.
void ExpectColor(const Engine::Color& actual, const Engine::Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 0.003f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.003f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.003f) << what;
}

class ShopTest : public ScreenFixture {
protected:
    // Skin 1 is owned from the first start; skin 2 is unlocked, skin 3 half way, the rest locked.
    void LoadShop(int skinCount) {
        MakeSkins(skinCount);
        Common::PlayerProfile stored;
        stored.UpdateSkinProgress(2, 1.f);
        stored.UpdateSkinProgress(3, 0.5f);
        Load({"ShopMenu"});
        // The answer uses the value adAvailable has when the shop asks, so tests may set it after
        // loading.
        AnswerAvailability();
        shop = &Get<UI::Layers::ShopMenu>();
    }
    // Follows the child order of the group, which is also the order of the skins.
    std::vector<UI::ShopSkinCell*> Cells() {
        std::vector<UI::ShopSkinCell*> out;
        Engine::Transform& group = Find("ShopMenu", "Cells").GetTransform();
        for (int i = 0; i < group.ChildCount(); ++i)
            out.push_back(group.GetChild(i)->GetGameObject().GetComponent<UI::ShopSkinCell>());
        return out;
    }
    // Skin 1 sits at position 0; at() throws for a number outside the page.
    UI::ShopSkinCell& Cell(int skinIndex) { return *Cells().at(std::size_t(skinIndex - 1)); }
    static GameObject& Part(UI::ShopSkinCell& cell, const char* name) {
        return cell.GetTransform().RecursiveFindChild(name)->GetGameObject();
    }
    static Engine::Color Background(UI::ShopSkinCell& cell) {
        return Part(cell, "Frame").GetComponent<Engine::UI::Image>()->GetColor();
    }
    // Names a look only when its parts agree. A cell with both the question picture and the skin
    // active, for example, is mixed, so a half-finished switch fails the comparison.
    static std::string Look(UI::ShopSkinCell& cell) {
        const bool tappable = cell.GetComponent<Engine::UI::Image>()->RaycastTarget();
        const bool unknown = Part(cell, "Unknown").ActiveSelf();
        const bool skin = Part(cell, "Skin").ActiveSelf();
        const bool own = Part(cell, "OwnEffect").ActiveSelf();
        if (unknown && !skin && !tappable && !own) return "locked";
        if (!unknown && skin && tappable) return own ? "owned" : "unlocked";
        return "mixed";
    }
    // True only when the button is interactable and its picture takes taps, so an expectation of
    // false is met when either is off.
    bool On(const char* button) {
        auto& b = *Find("ShopMenu", button).GetComponent<Engine::UI::Button>();
        return b.Interactable() && b.GetComponent<Engine::UI::Image>()->RaycastTarget();
    }
    void Open() {
        shop->Show();
        Run(0.3f);
    }

    UI::Layers::ShopMenu* shop = nullptr;
};

TEST_F(ShopTest, CellsFillOnePageWithEachSkinsLookAndEmptyCellsAfterTheSkins) {
    LoadShop(5);
    auto cells = Cells();
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_EQ(Look(Cell(1)), "owned");
    EXPECT_EQ(Look(Cell(2)), "unlocked");
    EXPECT_EQ(Look(Cell(3)), "locked");
    EXPECT_EQ(Look(Cell(4)), "locked");
    // Five skins fill positions 0 to 4; positions 5 to 11 hold no skin but look locked.
    for (std::size_t i = 5; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->Skin(), nullptr);
        EXPECT_EQ(Look(*cells[i]), "locked");
    }
    ExpectColor(Background(Cell(1)), Owned, "Owned");
    ExpectColor(Background(Cell(2)), Selected, "an unlocked cell highlights itself when it starts");
    // Laid out three to a row from the top left.
    ui.Layout();
    // Cell 3 is the fourth, so with three to a row it starts the second row: the same x as the
    // first and a smaller y, as y grows upwards. Positions are valid only after the layout pass
    // above.
    const auto first = cells[0]->GetGameObject().GetRectTransform()->WorldRect();
    const auto fourth = cells[3]->GetGameObject().GetRectTransform()->WorldRect();
    EXPECT_FLOAT_EQ(first.x, fourth.x);
    EXPECT_GT(first.y, fourth.y);
}

TEST_F(ShopTest, SkinsBeyondThePageGetNoCell) {
    LoadShop(14);
    auto cells = Cells();
    ASSERT_EQ(cells.size(), 12u);
    // Of 14 skins the first 12 get a cell, and skins 13 and 14 get none.
    EXPECT_EQ(cells.back()->Skin()->Index, 12);
}

TEST_F(ShopTest, ShowingAsksForAnAdvertisementAndSetsTheVideoButtonsFromTheAnswer) {
    LoadShop(5);
    adAvailable = true;
    Open();
    EXPECT_EQ(fired.Count("CheckRewardedAdAvailability"), 1);
    // An advertisement is available, but no skin has been selected yet, so only the random button
    // can be on.
    EXPECT_FALSE(On("GetSelectedButton"));
    EXPECT_TRUE(On("GetRandomButton")) << "skin 2 is unlocked and not owned";

    shop->Hide();
    Run(0.2f);
    adAvailable = false;
    Open();
    EXPECT_FALSE(On("GetSelectedButton"));
    EXPECT_FALSE(On("GetRandomButton"));
}

TEST_F(ShopTest, TapsSelectUnlockedSkinsEquipOwnedOnesAndLockedCellsIgnoreThem) {
    LoadShop(5);
    adAvailable = true;
    Open();
    fired = {};
    Tap(Cell(3).GetGameObject());
    EXPECT_TRUE(fired.names.empty()) << "a locked cell ignores taps";

    Tap(Cell(2).GetGameObject());
    EXPECT_EQ(fired.names, (std::vector<std::string>{"SkinSelected2"}));
    EXPECT_TRUE(On("GetSelectedButton"));
    ExpectColor(Background(Cell(2)), Selected, "Selected");

    // Skin 1 is owned, so the tap equips it at once. That also ends the selection of skin 2 and
    // with it the use of the selected button.
    Tap(Cell(1).GetGameObject());
    EXPECT_EQ(fired.names, (std::vector<std::string>{"SkinSelected2", "ApplySkin1"}));
    EXPECT_FALSE(On("GetSelectedButton"));
    EXPECT_TRUE(Part(Cell(1), "Checkmark").ActiveSelf());
    ExpectColor(Background(Cell(1)), Selected, "Selected");
    ExpectColor(Background(Cell(2)), Unlocked, "deselected back to its own colour");

    // Skin 2 is selected again because equipping skin 1 turned the selected button off, and a
    // button that is off would send nothing.
    Tap(Cell(2).GetGameObject());
    Tap(Find("ShopMenu", "GetSelectedButton"));
    Tap(Find("ShopMenu", "GetRandomButton"));
    EXPECT_EQ(fired.Count("RequestSelectedSkin"), 1);
    EXPECT_EQ(fired.Count("RequestRandomSkin"), 1);
    EXPECT_EQ(fired.placements, (std::vector<std::string>{"shop", "shop"}));
    EXPECT_FALSE(On("GetSelectedButton")) << "a pressed video button stays off until a reward follows";
    EXPECT_FALSE(On("GetRandomButton"));
}

TEST_F(ShopTest, UnlockAndOwnershipChangeTheirOwnCellOnlyAndTheCheckmarkFollowsTheEquippedSkin) {
    LoadShop(5);
    adAvailable = true;
    Open();
    // A win completes skin 3, as the skin unlocker reports it.
    profile->UpdateSkinProgress(3, 1.f);
    // Skins[2] is skin 3. Selection comes before the unlock report: the first turns the selected
    // button on, the second turns it off again.
    bus->Fire(Skins::Signals::SkinSelected(skins.Skins[2]));
    EXPECT_TRUE(On("GetSelectedButton"));
    bus->Fire(Skins::Signals::SkinUnlocked(skins.Skins[2]));
    EXPECT_FALSE(On("GetSelectedButton"));
    EXPECT_EQ(Look(Cell(3)), "unlocked");
    ExpectColor(Background(Cell(3)), Selected, "Selected");
    EXPECT_EQ(Look(Cell(4)), "locked");

    // Skin 2 owned for a reward, then equipped.
    profile->OwnSkin(2);
    bus->Fire(
        Skins::Signals::SkinOwned(skins.Skins[1], Skins::SkinOwnType::Random, Skins::SkinOwnReason::Ads));
    EXPECT_EQ(Look(Cell(2)), "owned");
    EXPECT_EQ(Look(Cell(3)), "unlocked");
    // Owning does not equip: the checkmark moves only with ApplySkin, and it leaves skin 1 at the
    // same moment.
    EXPECT_FALSE(Part(Cell(2), "Checkmark").ActiveSelf());
    bus->Fire(Skins::Commands::ApplySkin(skins.Skins[1]));
    EXPECT_TRUE(Part(Cell(2), "Checkmark").ActiveSelf());
    EXPECT_FALSE(Part(Cell(1), "Checkmark").ActiveSelf());
}

}  // namespace
