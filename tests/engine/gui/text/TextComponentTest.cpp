/*
 * Checks the text component through its layout and through the vertices the UI system draws for
 * it. The fixture puts one label of 600x200 units in the middle of a 1080x1920 screen with nothing
 * else to draw, so what is in the draw list belongs to the label. Layout is reached in two ways:
 * ForceLayout on the label, or BuildDrawList, which also leaves the label no longer dirty.
 */
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Canvas.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "render/Texture.h"

using namespace Engine;
using namespace Engine::UI;

class TextComponentTest : public testing::Test {
protected:
    TextComponentTest() {
        GameObject& canvasObject = scene.CreateUIObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        GameObject& o = scene.CreateUIObject("Label", &canvasObject.GetTransform());
        o.GetRectTransform()->SetSizeDelta({600, 200});
        label = &o.AddComponent<Text>();
        ui.SetScreenSize({1080, 1920});
    }

    // Horizontal extent of everything drawn, in screen pixels.
    std::pair<float, float> DrawnSpan() {
        const UIDrawList& list = ui.BuildDrawList();
        // The limits start inverted so that the first vertex replaces both. If nothing is drawn,
        // lo stays above hi.
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (std::size_t b = 0; b < list.BatchCount(); ++b)
            for (const UIVertex& v : list.Batch(b).vertices) {
                lo = std::min(lo, v.position.x);
                hi = std::max(hi, v.position.x);
            }
        return {lo, hi};
    }

    Scene scene;
    UISystem ui;
    Text* label = nullptr;
};

TEST_F(TextComponentTest, DrawsGlyphsFromTheAtlasWhereTheAlignmentPutsThem) {
    label->SetText("Level 12");
    label->SetFontSize(60);
    // The label is 600 wide around the screen centre at 540, so its edges are at 240 and 840.
    const float left = 540 - 300, right = 540 + 300;
    for (auto alignment :
         {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right}) {
        SCOPED_TRACE(int(alignment));
        label->SetAlignment(alignment, VerticalAlignment::Middle);
        auto [lo, hi] = DrawnSpan();
        float width = label->Layout().width;
        ASSERT_GT(width, 100.f);
        EXPECT_GE(lo, left - 1.f);
        EXPECT_LE(hi, right + 1.f);
        // Despite its name this is a distance from the ideal place, with 0 as the best result.
        // Text drawn from 400 to 680 and centred gives (400 + 680) * 0.5 - 540 = 0.
        const float expected = alignment == HorizontalAlignment::Left     ? lo - left
                               : alignment == HorizontalAlignment::Center ? (lo + hi) * 0.5f - 540.f
                                                                          : hi - right;
        EXPECT_NEAR(expected, 0.f, 8.f);
    }
    const UIDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.BatchCount(), 1u);
    ASSERT_NE(list.Batch(0).texture, nullptr);
    EXPECT_EQ(list.Batch(0).texture->Format(), TextureFormat::Alpha8);
    // Seven visible characters with four corners each make 28 vertices.
    EXPECT_EQ(list.Batch(0).vertices.size(), 7u * 4u);  // "Level12": the blank has no quad
}

TEST_F(TextComponentTest, AutoSizingStaysWithinItsLimitsAndFits) {
    label->SetText("A much longer sentence that cannot stay on one line at a large size");
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(10);
    label->SetFontSizeMax(120);
    const TextLayout& fitted = label->ForceLayout();
    EXPECT_TRUE(fitted.fits);
    EXPECT_GT(fitted.fontSize, 10.f);
    EXPECT_LT(fitted.fontSize, 120.f);
    // Copied as a number, because later layouts may change what the reference above shows.
    const float chosen = fitted.fontSize;

    // A lower upper limit wins when the text would fit larger (the consent window's Thai limits).
    label->SetText("OK");
    label->SetFontSizeMax(80);
    EXPECT_FLOAT_EQ(label->ForceLayout().fontSize, 80.f);

    // Too long even at the smallest size: the minimum is kept and the layout says it overflows.
    label->SetText(std::string(400, 'W'));
    // The minimum becomes the size that suited the first sentence. 400 wide letters cannot fit the
    // rectangle at that size, and shrinking further is not allowed.
    label->SetFontSizeMin(chosen);
    EXPECT_FLOAT_EQ(label->ForceLayout().fontSize, chosen);
    EXPECT_FALSE(label->Layout().fits);
}

TEST_F(TextComponentTest, WithoutWrappingLinesRunPastTheRectangle) {
    label->SetText("one two three four five six seven eight nine ten");
    label->SetFontSize(48);
    // Text and size stay the same throughout, so the switch to a single line comes from the
    // wrapping flag alone.
    EXPECT_GT(label->ForceLayout().lines.size(), 1u);
    label->SetEnableWordWrapping(false);
    EXPECT_EQ(label->ForceLayout().lines.size(), 1u);
    EXPECT_GT(label->Layout().width, 600.f);
}

TEST_F(TextComponentTest, OnlyTextAndLayoutChangesRebuild) {
    label->SetText("100%");
    // Building the draw list lays the text out and clears the dirty flag, which gives the checks
    // below a clean start.
    ui.BuildDrawList();
    EXPECT_FALSE(label->IsDirty());
    // Setting the same text again does not count as a change.
    label->SetText("100%");
    label->SetColor({1, 0, 0, 0.5f});
    label->GetRectTransform().SetAnchoredPosition({10, 10});
    EXPECT_FALSE(label->IsDirty());
    const UIDrawList& list = ui.BuildDrawList();
    // The new colour shows in the vertices although the label was never dirty: colour is applied
    // when drawing, not in the layout.
    EXPECT_FLOAT_EQ(list.Batch(0).vertices[0].color.r, 1.f);
    EXPECT_FLOAT_EQ(list.Batch(0).vertices[0].color.g, 0.f);
    EXPECT_FLOAT_EQ(list.Batch(0).vertices[0].color.a, 0.5f);
    label->SetText("75%");
    EXPECT_TRUE(label->IsDirty());
}
