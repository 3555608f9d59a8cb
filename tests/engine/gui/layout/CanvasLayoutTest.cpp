/*
 * Follows UI objects from their anchors to the vertices that reach the draw list. The fixture
 * holds a scene with one canvas, and tests hang children on it through Child. UISystem takes the
 * screen size, lays the canvases out and gathers their graphics into batches; rectangles are read
 * only after Layout, and vertices only after BuildDrawList. The later tests watch which changes
 * force new geometry and which graphics may share a batch.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/Image.h"
#include "gui/UISystem.h"
#include "render/Sprite.h"
#include "render/Texture.h"

using namespace Engine;
using namespace Engine::UI;

// Match 0 follows the width ratio, 1 the height ratio, and values between blend their logarithms.
// At 2160x960 the ratios are 2 and 0.5, whose logs cancel to a scale of 1, where a plain average
// would give 1.25. A screen of zero size has no usable logarithm and must give 1.
TEST(CanvasScale, MatchesWidthHeightOrTheLogAverage) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.f},
        {{540, 960}, 0.f, 0.5f},
        {{540, 960}, 1.f, 0.5f},
        {{1080, 2400}, 0.f, 1.f},
        {{1080, 2400}, 1.f, 1.25f},
        {{2160, 960}, 0.5f, 1.f},
        {{1440, 1920}, 0.5f, std::sqrt(4.f / 3.f)},
        {{0, 0}, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(Canvas::ScaleWithScreenSize(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f);
    }
}

class CanvasLayoutTest : public testing::Test {
protected:
    CanvasLayoutTest() {
        canvasObject = &scene.CreateUIObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    // A null parent puts the child directly on the canvas. The size is added to the span between
    // the anchors: with equal anchors it is the size itself, while anchors from 0 to 1 on a width
    // of 1080 with -80 give 1000.
    GameObject& Child(Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 position, Vector2 size) {
        GameObject& o = scene.CreateUIObject("child", parent ? parent : &canvasObject->GetTransform());
        RectTransform* r = o.GetRectTransform();
        r->SetAnchorMin(anchorMin);
        r->SetAnchorMax(anchorMax);
        r->SetPivot(pivot);
        r->SetAnchoredPosition(position);
        r->SetSizeDelta(size);
        return o;
    }
    // A failure is reported at these lines and not at the caller's, so the values must tell which
    // call it was.
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }

    // Members are destroyed in reverse order, so the UI system goes before the scene.
    Scene scene;
    UISystem ui;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasLayoutTest, ReferenceLayoutLandsOnTheSameScreenSpotsAtAnyResolution) {
    // A bar stretched along the top with 40 units of margin and 120 high, and a 200x100 button
    // anchored to the bottom-right corner, 50 units in.
    GameObject& bar = Child(nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 120});
    GameObject& button = Child(nullptr, {1, 0}, {1, 0}, {1, 0}, {-50, 50}, {200, 100});

    ui.SetScreenSize({1080, 1920});
    ui.Layout();
    // Screen y grows upwards: the bar's top is at 1920 - 40 and its lower edge another 120 below,
    // at 1760.
    ExpectRect(bar.GetRectTransform()->WorldRect(), 40, 1920 - 160, 1000, 120);
    ExpectRect(button.GetRectTransform()->WorldRect(), 1080 - 250, 50, 200, 100);

    ui.SetScreenSize({540, 960});  // half size: everything halves
    ui.Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectRect(bar.GetRectTransform()->WorldRect(), 20, 960 - 80, 500, 60);
    ExpectRect(button.GetRectTransform()->WorldRect(), 540 - 125, 25, 100, 50);

    // A taller phone matched on width: the canvas grows in height, the corners stay put.
    canvas->SetMatchWidthOrHeight(0.f);
    ui.SetScreenSize({1080, 2400});
    ui.Layout();
    // With match 0 the scale is 1080 / 1080 = 1, so the canvas is 2400 units high. Its own
    // rectangle is measured from its central pivot, hence the negative corner.
    ExpectRect(canvas->GetRectTransform()->GetRect(), -540, -1200, 1080, 2400);
    ExpectRect(bar.GetRectTransform()->WorldRect(), 40, 2400 - 160, 1000, 120);
    ExpectRect(button.GetRectTransform()->WorldRect(), 1080 - 250, 50, 200, 100);
}

TEST_F(CanvasLayoutTest, DrawsInHierarchyOrderWithGroupAlphaAndBatchesByTexture) {
    GameObject& panel = Child(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    panel.AddComponent<UI::Image>().SetColor({1, 0, 0, 0.8f});
    GameObject& child =
        Child(&panel.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    child.AddComponent<UI::Image>().SetColor({0, 1, 0, 1});
    GameObject& hidden = Child(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    hidden.AddComponent<UI::Image>().SetColor({0, 0, 1, 0});  // transparent: nothing drawn
    ui.SetScreenSize({1080, 1920});

    // No Layout call comes first; the positions checked below show that building the list also
    // lays out the canvas.
    const UIDrawList& list = ui.BuildDrawList();
    // Both coloured images share the plain white texture, so they make one batch, parent first.
    ASSERT_EQ(list.BatchCount(), 1u);
    const auto& v = list.Batch(0).vertices;
    // Four vertices per image: 0 to 3 belong to the panel, 4 to 7 to its child, and the
    // transparent image adds none.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].color.a, 0.4f);  // 0.8 of the image times the group's 0.5
    EXPECT_FLOAT_EQ(v[4].color.g, 1.f);
    EXPECT_FLOAT_EQ(v[4].color.a, 0.5f);
    EXPECT_FLOAT_EQ(v[0].position.x, 540 - 200);
    EXPECT_FLOAT_EQ(v[2].position.y, 960 + 200);

    group.SetAlpha(0.f);
    EXPECT_EQ(ui.BuildDrawList().BatchCount(), 0u);
    // Alpha goes back to 1 first, so that the empty list below can only come from the inactive
    // panel.
    group.SetAlpha(1.f);
    panel.SetActive(false);
    EXPECT_EQ(ui.BuildDrawList().BatchCount(), 0u);
}

TEST_F(CanvasLayoutTest, NonOverlappingGraphicsShareBatchesAndOverlapsKeepTheirOrder) {
    auto buttonTexture = std::make_shared<Texture>(8, 8);
    auto iconTexture = std::make_shared<Texture>(8, 8);
    auto button = Sprite::Create(buttonTexture);
    auto icon = Sprite::Create(iconTexture);
    // A column of five buttons, each a button picture with an icon on it.
    for (int i = 0; i < 5; ++i) {
        // Steps of 300 leave gaps of 100 between buttons 200 high. An icon overlaps only its own
        // button, so the icons can all wait until the last button is drawn.
        GameObject& b =
            Child(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300.f * float(i)}, {400, 200});
        b.AddComponent<UI::Image>().SetSprite(button);
        GameObject& mark =
            Child(&b.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
        mark.AddComponent<UI::Image>().SetSprite(icon);
    }
    const UIDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.BatchCount(), 2u);  // all buttons, then all icons
    EXPECT_EQ(list.Batch(0).texture, buttonTexture.get());
    EXPECT_EQ(list.Batch(1).texture, iconTexture.get());
    EXPECT_EQ(list.Batch(0).vertices.size(), 20u);

    // A button laid over an icon must cover it: its batch cannot move before the icons.
    GameObject& cover = Child(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {100, 100});
    cover.AddComponent<UI::Image>().SetSprite(button);
    const UIDrawList& layered = ui.BuildDrawList();
    ASSERT_EQ(layered.BatchCount(), 3u);
    EXPECT_EQ(layered.Batch(2).texture, buttonTexture.get());
    // Only the cover is in the last batch; it spans -30 to 70 in y and so lies over the first
    // icon, which spans -40 to 40.
    EXPECT_EQ(layered.Batch(2).vertices.size(), 4u);
}

TEST_F(CanvasLayoutTest, AGraphicOnAnObjectWithoutARectangleIsReportedAndIgnored) {
    // The capture must exist before the component is added, because that is when the error is
    // logged.
    LogCapture capture;
    GameObject& plain = scene.CreateGameObject("Plain", &canvasObject->GetTransform());
    plain.AddComponent<UI::Image>();
    EXPECT_TRUE(capture.Contains("Image on 'Plain' needs a UI object", LogLevel::Error));
    EXPECT_EQ(ui.BuildDrawList().BatchCount(), 0u);
    EXPECT_EQ(ui.Raycast({540, 960}), nullptr);
}

TEST_F(CanvasLayoutTest, GeometryIsRebuiltOnlyWhenTheGraphicOrItsSizeChanges) {
    GameObject& bar = Child(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    auto& image = bar.AddComponent<UI::Image>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    ui.SetScreenSize({1080, 1920});
    ui.BuildDrawList();
    EXPECT_FALSE(image.IsDirty());

    // Moving, recolouring and fading leave the geometry alone.
    bar.GetRectTransform()->SetAnchoredPosition({100, 100});
    image.SetColor({1, 1, 0, 1});
    // Rebuild returns whether it made new geometry. Each call uses up the pending change, so the
    // next true below comes from the resize and not from the fill amount.
    EXPECT_FALSE(image.Rebuild(canvas->ScaleFactor()));

    image.SetFillAmount(0.25f);
    EXPECT_TRUE(image.Rebuild(canvas->ScaleFactor()));
    bar.GetRectTransform()->SetSizeDelta({800, 40});
    EXPECT_TRUE(image.Rebuild(canvas->ScaleFactor()));
    const auto& v = ui.BuildDrawList().Batch(0).vertices;
    // A quarter of the new width of 800. The left edge stays at the bar's own left, as the fill
    // starts there.
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 200.f);
    EXPECT_FLOAT_EQ(v[0].position.x, 540 + 100 - 400);
}
