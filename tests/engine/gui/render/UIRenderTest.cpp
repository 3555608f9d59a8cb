#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/RenderSystem.h"
#include "render/RenderTypes.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render/Window.h"
#include "text/ArabicShaper.h"

using namespace Engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the 1080x1920 reference: everything draws at 0.5

const Color kPanel{0.12f, 0.15f, 0.23f, 1.f};
const Color kTrack{0.3f, 0.3f, 0.3f, 1.f};
const Color kFill{0.2f, 0.85f, 0.3f, 1.f};
const Color kRadial{0.95f, 0.6f, 0.1f, 1.f};

float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Screen rectangle (pixels, origin top left) of a reference-layout rectangle centred at (x, y) from
// the canvas centre, y up.
struct PixelRect {
    int x, y, w, h;
};
PixelRect ToPixels(Vector2 centre, Vector2 size) {
    float left = (540.f + centre.x - size.x * 0.5f) * 0.5f;
    float top = (960.f - centre.y - size.y * 0.5f) * 0.5f;
    return {int(left), int(top), int(size.x * 0.5f), int(size.y * 0.5f)};
}

// How many pixels of a rectangle differ clearly from a colour (the glyphs' ink on the panel).
int InkPixels(const Engine::Image& img, const PixelRect& r, const Color& background) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (Distance(img.GetPixel(x, y), background) > 0.6f) ++n;
    return n;
}

}  // namespace

class UIRenderTest : public testing::Test {
protected:
    // A headless window of the test's size and a canvas to draw on.
    std::unique_ptr<Window> OpenWindowWithCanvas() {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.framePacing = false;
        settings.msaaSamples = 0;
        auto window = std::make_unique<Window>(settings);
        canvas = &scene.CreateUIObject("Canvas").AddComponent<Canvas>();
        return window;
    }
    GameObject& Box(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        GameObject& o = scene.CreateUIObject(name, parent ? parent : &canvas->GetTransform());
        o.GetRectTransform()->SetAnchoredPosition(centre);
        o.GetRectTransform()->SetSizeDelta(size);
        return o;
    }
    UI::Image& Picture(const std::string& name, Vector2 centre, Vector2 size, const Color& color) {
        auto& image = Box(name, centre, size).AddComponent<UI::Image>();
        image.SetColor(color);
        return image;
    }
    UI::Text& Label(const std::string& text, float y) {
        auto& label = Box("label", {0, y}, {900, 130}).AddComponent<UI::Text>();
        label.SetText(text);
        label.SetFontSize(80);
        label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
        return label;
    }

    Scene scene;
    UISystem ui;
    Canvas* canvas = nullptr;
};

// A panel with labels in six scripts, a nine-sliced sprite, a bar and a radial fill, drawn headless by
// the GLES3 backend, saved to ui_render.png and checked region by region.
TEST_F(UIRenderTest, DrawsAPanelWithTextsInSixScriptsAndFilledBars) {
    std::unique_ptr<Window> window;
    ASSERT_NO_THROW(window = OpenWindowWithCanvas());
    GlesRenderer& renderer = window->GetRenderer();
    Picture("panel", {0, 0}, {1000, 1800}, kPanel);

    const struct {
        std::string text;
        float y;
    } labels[] = {
        {"Level 12: Get the knife!", 760},
        {"Уровень 12: нож", 620},
        {ArabicShaper::Shape("مرحبا بالعالم"), 480},
        {"םלועה םולש", 340},  // "shalom ha-olam" written reversed, as the consent window does
        {"नमस्ते दुनिया", 200},
        {"สวัสดีชาวโลก", 60},
    };
    for (const auto& l : labels) Label(l.text, l.y);

    // A 24x24 sprite: opaque white border 6 pixels wide around a transparent-free blue centre.
    auto texture = std::make_shared<Texture>(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            bool border = x < 6 || y < 6 || x >= 18 || y >= 18;
            std::uint8_t* p = &texture->MutablePixels()[std::size_t(y * 24 + x) * 4];
            p[0] = border ? 255 : 40;
            p[1] = border ? 255 : 90;
            p[2] = border ? 255 : 220;
            p[3] = 255;
        }
    texture->SetFilter(FilterMode::Point);
    texture->Apply();
    auto sprite =
        std::make_shared<Sprite>(texture, Vector4(0, 0, 24, 24), Vector2(0.5f), 100.f, Vector4(6, 6, 6, 6));
    UI::Image& button = Picture("button", {0, -160}, {600, 160}, Color::White());
    button.SetSprite(sprite);
    button.SetType(UI::ImageType::Sliced);
    button.SetPixelsPerUnitMultiplier(0.25f);  // borders of 6 sprite pixels become 24 units

    Picture("track", {0, -400}, {800, 60}, kTrack);
    UI::Image& fill = Picture("fill", {0, -400}, {800, 60}, kFill);
    fill.SetType(UI::ImageType::Filled);
    fill.SetFillMethod(UI::FillMethod::Horizontal);
    fill.SetFillAmount(0.6f);

    UI::Image& radial = Picture("radial", {0, -640}, {240, 240}, kRadial);
    radial.SetType(UI::ImageType::Filled);
    radial.SetFillMethod(UI::FillMethod::Radial360);
    radial.SetFillOrigin(2);  // from the top, clockwise: a quarter is the top-right quadrant
    radial.SetFillAmount(0.25f);

    RenderSystem system(renderer);
    ui.AttachRenderer(renderer);
    system.OnRender();
    Engine::Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    ASSERT_EQ(img.width, kWidth);
    EXPECT_TRUE(img.SavePng("ui_render.png"));
    ui.DetachRenderer();

    auto at = [&](Vector2 centre, Vector2 size) {
        PixelRect r = ToPixels(centre, size);
        return img.Average(r.x, r.y, r.w, r.h);
    };
    EXPECT_LT(Distance(at({-450, 860}, {40, 40}), kPanel), 0.05f);
    for (const auto& l : labels) {
        SCOPED_TRACE(l.text);
        int ink = InkPixels(img, ToPixels({0, l.y}, {900, 130}), kPanel);
        EXPECT_GT(ink, 300);    // glyphs were drawn
        EXPECT_LT(ink, 12000);  // and they are glyphs, not a filled box
    }

    // Nine-slice: white border 24 units wide all round, blue centre, corners not stretched.
    EXPECT_LT(Distance(at({-290, -160}, {8, 100}), Color::White()), 0.1f);
    EXPECT_LT(Distance(at({0, -90}, {400, 8}), Color::White()), 0.1f);
    EXPECT_LT(Distance(at({0, -160}, {400, 60}), {40 / 255.f, 90 / 255.f, 220 / 255.f, 1.f}), 0.1f);

    // Bar: filled to 60% from the left, the track shows beyond.
    EXPECT_LT(Distance(at({-300, -400}, {100, 40}), kFill), 0.05f);
    EXPECT_LT(Distance(at({50, -400}, {60, 40}), kFill), 0.05f);
    EXPECT_LT(Distance(at({250, -400}, {100, 40}), kTrack), 0.05f);

    // Radial quarter from the top, clockwise: only the top-right quadrant.
    EXPECT_LT(Distance(at({-580 + 640, -580}, {60, 60}), kRadial), 0.05f);
    EXPECT_LT(Distance(at({-60, -580}, {60, 60}), kPanel), 0.05f);
    EXPECT_LT(Distance(at({60, -700}, {60, 60}), kPanel), 0.05f);
}

// The shipped shade fades from opaque at its top to clear at its bottom; over a flat colour its
// clear edge must not show the opaque edge's colour (a dark line when the picture repeats).
TEST_F(UIRenderTest, AShadeOverAFlatColourShowsNoLineAtItsEdge) {
    std::unique_ptr<Window> window;
    ASSERT_NO_THROW(window = OpenWindowWithCanvas());
    GlesRenderer& renderer = window->GetRenderer();
    RegisterRenderTypes();
    const Color flat{0.8f, 0.6f, 0.4f, 1.f};
    Picture("table", {0, 0}, {1080, 1920}, flat);
    // Over the middle of the screen, so both of its edges lie on the flat colour.
    UI::Image& shade = Picture("shade", {0, 0}, {1080, 720}, {0.07f, 0.05f, 0.18f, 0.8f});
    shade.SetSprite(Resources::Load<Sprite>("ui/sprites/gradient.png"));

    RenderSystem system(renderer);
    ui.AttachRenderer(renderer);
    system.OnRender();
    Engine::Image img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    EXPECT_TRUE(img.SavePng("ui_shade_edge.png"));
    ui.DetachRenderer();

    // The shade covers rows 300 to 659 of the 960; its last rows fade into the flat colour.
    const PixelRect shadeRect = ToPixels({0, 0}, {1080, 720});
    const int bottom = shadeRect.y + shadeRect.h;
    for (int y = bottom - 3; y < bottom + 3; ++y) {
        SCOPED_TRACE(y);
        EXPECT_LT(Distance(img.Average(0, y, kWidth, 1), flat), 0.08f);
    }
    // And it is drawn: its opaque top is dark.
    EXPECT_GT(Distance(img.Average(0, shadeRect.y + 2, kWidth, 1), flat), 0.8f);
}

// A picture symmetric left to right and top to bottom is kept as its top-left quarter and drawn four
// times, mirrored by negative scales (the screens' rays): turned, it shows as the whole picture drawn
// once would, with no seam where the quarters meet.
TEST_F(UIRenderTest, AMirroredQuarterDrawsAsTheWholePicture) {
    std::unique_ptr<Window> window;
    ASSERT_NO_THROW(window = OpenWindowWithCanvas());
    GlesRenderer& renderer = window->GetRenderer();
    RegisterRenderTypes();
    const Engine::Image quarter = Engine::Image::LoadPng(Resources::Root() + "/ui/sprites/rays_quarter.png");
    ASSERT_GT(quarter.width, 0);
    auto whole = std::make_shared<Texture>(quarter.width * 2, quarter.height * 2);
    for (int y = 0; y < whole->Height(); ++y)
        for (int x = 0; x < whole->Width(); ++x) {
            const int qx = x < quarter.width ? x : whole->Width() - 1 - x;
            const int qy = y < quarter.height ? y : whole->Height() - 1 - y;
            std::memcpy(&whole->MutablePixels()[std::size_t(y * whole->Width() + x) * 4],
                        &quarter.pixels[std::size_t(qy * quarter.width + qx) * 4], 4);
        }
    whole->Apply();
    const float side = float(whole->Width());
    auto wholeSprite = std::make_shared<Sprite>(whole, Vector4(0, 0, side, side));
    auto quarterSprite = Resources::Load<Sprite>("ui/sprites/rays_quarter.png");
    const Color tint{1.f, 0.82f, 0.25f, 0.55f};

    Picture("panel", {0, 0}, {1080, 1920}, kPanel);
    auto turned = [&](const char* name) -> GameObject& {
        GameObject& o = Box(name, {0, 200}, {1400, 1400});
        o.GetTransform().SetLocalEulerAngles({0, 0, 17});
        return o;
    };
    GameObject& once = turned("once");
    auto& onceImage = scene.CreateUIObject("image", &once.GetTransform()).AddComponent<UI::Image>();
    onceImage.GetRectTransform().SetAnchorMin({0, 0});
    onceImage.GetRectTransform().SetAnchorMax({1, 1});
    onceImage.GetRectTransform().SetSizeDelta({0, 0});
    onceImage.SetSprite(wholeSprite);
    onceImage.SetColor(tint);
    GameObject& four = turned("four");
    for (auto [x, y, sx, sy] : {std::tuple{0.f, 0.5f, 1.f, 1.f}, std::tuple{0.5f, 0.5f, -1.f, 1.f},
                                std::tuple{0.f, 0.f, 1.f, -1.f}, std::tuple{0.5f, 0.f, -1.f, -1.f}}) {
        auto& image = scene.CreateUIObject("quarter", &four.GetTransform()).AddComponent<UI::Image>();
        image.GetRectTransform().SetAnchorMin({x, y});
        image.GetRectTransform().SetAnchorMax({x + 0.5f, y + 0.5f});
        image.GetRectTransform().SetSizeDelta({0, 0});
        image.GetTransform().SetLocalScale({sx, sy, 1});
        image.SetSprite(quarterSprite);
        image.SetColor(tint);
    }

    RenderSystem system(renderer);
    ui.AttachRenderer(renderer);
    auto draw = [&](bool quarters) {
        once.SetActive(!quarters);
        four.SetActive(quarters);
        system.OnRender();
        Engine::Image img;
        EXPECT_TRUE(renderer.ReadPixels(img));
        return img;
    };
    const Engine::Image expected = draw(false), drawn = draw(true);
    ui.DetachRenderer();
    ASSERT_EQ(drawn.pixels.size(), expected.pixels.size());
    int differ = 0, most = 0;
    for (std::size_t i = 0; i < drawn.pixels.size(); ++i) {
        const int d = std::abs(int(drawn.pixels[i]) - int(expected.pixels[i]));
        differ += d > 0;
        most = std::max(most, d);
    }
    // A sample may round the other way where the two draws reach a texel by different sums.
    EXPECT_LE(most, 1);
    EXPECT_LT(differ, int(drawn.pixels.size() / 1000)) << "channels that differ";
    EXPECT_GT(Distance(expected.GetPixel(kWidth / 2, kHeight / 2 - 100), kPanel), 0.3f) << "the rays show";
}
