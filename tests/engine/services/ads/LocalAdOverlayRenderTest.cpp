/*
 * Draws the local network's test ads through the real GLES3 renderer, in a window of 360 by 640,
 * and checks the picture by sampling regions. A full-screen image in a known colour stands for the
 * game, so a patch in that colour means no ad covers that spot. The network is driven through its
 * public calls and the overlay reacts to it; the test touches the overlay only to construct it.
 * Scheduler updates must run between asking for an ad and drawing it.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/UISystem.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "services/LocalAdOverlay.h"
#include "tasks/TaskScheduler.h"

namespace {

using namespace Engine;

constexpr int kWidth = 360, kHeight = 640;
const Color kGame{0.2f, 0.6f, 0.25f, 1.f};
const Color kInterstitial{0.12f, 0.23f, 0.37f, 1.f};

// Sums the differences of the three colour channels and ignores alpha. Game colour against
// interstitial colour gives 0.08 + 0.37 + 0.12 = 0.57, far above the 0.05 allowed for a matching
// patch.
float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Counts pixels that clearly differ from the background, which is how text is detected without
// knowing its glyphs. White on the interstitial colour differs by 2.28, well over the 0.6 limit,
// while faint antialiased edges stay below it. The rectangle is not clipped, so callers must keep
// it inside the image.
int InkPixels(const Engine::Image& img, int x0, int y0, int w, int h, const Color& background) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (Distance(img.GetPixel(x, y), background) > 0.6f) ++n;
    return n;
}

// The test advertisements drawn by the GLES3 backend over a plain game screen, saved as
// local_ads_interstitial.png and local_ads_banner.png and checked region by region.
TEST(LocalAdOverlayRenderTest, TheInterstitialCoversTheGameAndTheBannerSitsAtTheBottom) {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.framePacing = false;
    settings.msaaSamples = 0;
    std::unique_ptr<Window> window;
    ASSERT_NO_THROW(window = std::make_unique<Window>(settings));
    GlesRenderer& renderer = window->GetRenderer();

    Scene scene;
    Scene::SetActive(&scene);
    UISystem ui;
    GameObject& canvas = scene.CreateUIObject("GameCanvas");
    canvas.AddComponent<Canvas>().SetSortOrder(100);
    GameObject& screen = scene.CreateUIObject("Screen", &canvas.GetTransform());
    screen.GetRectTransform()->SetAnchorMin({0, 0});
    screen.GetRectTransform()->SetAnchorMax({1, 1});
    screen.GetRectTransform()->SetSizeDelta({0, 0});
    screen.AddComponent<UI::Image>().SetColor(kGame);

    LocalAdNetworkSettings s;
    s.initializationLatency = 0.f;
    s.loadLatency = 0.f;
    s.bannerRefreshInterval = 0.f;
    LocalAdNetwork network(s);
    LocalAdOverlay overlay(network);
    network.InitializeSdk();
    network.LoadInterstitial("inter");
    // Even with zero latency, loading finishes in a scheduler update and not inside the call, so
    // the updates must come before the show.
    TaskScheduler::Instance().Update(0.f, 0.f);
    TaskScheduler::Instance().Update(0.f, 0.f);
    network.ShowInterstitial("inter", "level_start", "");

    RenderSystem system(renderer);
    ui.AttachRenderer(renderer);
    // Uses EXPECT because the ASSERT macros need a function returning void, and this one returns
    // the image.
    auto draw = [&](const char* file) {
        system.OnRender();
        Engine::Image img;
        EXPECT_TRUE(renderer.ReadPixels(img));
        EXPECT_TRUE(img.SavePng(file));
        return img;
    };

    const Engine::Image interstitial = draw("local_ads_interstitial.png");
    EXPECT_LT(Distance(interstitial.Average(20, 250, 40, 40), kInterstitial), 0.05f);
    // Image rows count from the top: this patch covers columns 264 to 271 and rows 16 to 43.
    EXPECT_LT(Distance(interstitial.Average(kWidth - 96, 16, 8, 28), Color::White()), 0.2f) << "close button";
    EXPECT_GT(InkPixels(interstitial, 20, 180, kWidth - 40, 90, kInterstitial), 300) << "the title";

    network.Close(AdFormat::Interstitial);
    // No main loop runs here, so destroyed objects are processed by hand before the second
    // picture.
    scene.ProcessDestroyQueue();
    network.CreateBanner("ban", BannerPosition::BottomCenter);
    network.ShowBanner("ban");
    TaskScheduler::Instance().Update(0.f, 0.f);
    TaskScheduler::Instance().Update(0.f, 0.f);
    const Engine::Image banner = draw("local_ads_banner.png");
    ui.DetachRenderer();
    EXPECT_LT(Distance(banner.Average(60, kHeight - 40, 60, 30), Color::White()), 0.2f) << "the strip";
    EXPECT_GT(InkPixels(banner, 90, kHeight - 48, 200, 46, Color::White()), 100) << "its label";
    EXPECT_LT(Distance(banner.Average(20, 300, 40, 40), kGame), 0.05f) << "the game shows above it";
    // A centred strip leaves (360 - 320) / 2 = 20 columns free on each side; columns 5 to 14 lie
    // in the left gap.
    EXPECT_LT(Distance(banner.Average(5, kHeight - 40, 10, 30), kGame), 0.05f) << "320 wide, centred";
    // The scheduler is shared by the whole process, so waits left by this test would reach the
    // next one.
    TaskScheduler::Instance().Reset();
}

}  // namespace
