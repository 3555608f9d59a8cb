#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchWindow.h"
#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "render/GlesRenderer.h"
#include "render/RenderSystem.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render/Window.h"

using namespace Engine;

namespace {

// A full-screen 1080x1920 screen far busier than any of the game's: a background and a 10 x 20
// grid of cells, each a picture with a texture of its own under a label. The labels share the
// glyph atlas and batch together, the pictures cannot: about 200 draws in all.
struct BusyScreen {
    Scene scene;
    UISystem ui;
    std::vector<UI::Image*> bars;
    std::vector<UI::Text*> labels;
    std::vector<std::shared_ptr<Texture>> textures;

    BusyScreen() {
        ui.SetScreenSize({1080, 1920});
        GameObject& canvasObject = scene.CreateUIObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        Transform* root = &canvasObject.GetTransform();
        GameObject& background = scene.CreateUIObject("Background", root);
        background.GetRectTransform()->SetAnchorMin({0, 0});
        background.GetRectTransform()->SetAnchorMax({1, 1});
        background.GetRectTransform()->SetSizeDelta({0, 0});
        background.AddComponent<UI::Image>().SetColor({0.1f, 0.12f, 0.2f, 1.f});
        for (int i = 0; i < 200; ++i) {
            auto texture = std::make_shared<Texture>(64, 64);
            for (std::size_t p = 0; p < texture->MutablePixels().size(); ++p)
                texture->MutablePixels()[p] = std::uint8_t((p * 7 + std::size_t(i) * 31) & 0xff);
            textures.push_back(texture);
            GameObject& cell = scene.CreateUIObject("Cell", root);
            cell.GetRectTransform()->SetAnchoredPosition(
                {-486.f + float(i % 10) * 108.f, 860.f - float(i / 10) * 190.f});
            cell.GetRectTransform()->SetSizeDelta({100, 180});
            auto& image = cell.AddComponent<UI::Image>();
            image.SetSprite(Sprite::Create(texture));
            image.SetType(UI::ImageType::Filled);
            image.SetFillMethod(UI::FillMethod::Vertical);
            bars.push_back(&image);
            GameObject& labelObject = scene.CreateUIObject("Label", &cell.GetTransform());
            labelObject.GetRectTransform()->SetSizeDelta({100, 50});
            auto& label = labelObject.AddComponent<UI::Text>();
            label.SetText(std::to_string(i * 7 % 100) + "%");
            label.SetFontSize(40);
            label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
            labels.push_back(&label);
        }
        ui.BuildDrawList();
    }

    // What a running screen changes in a frame: a filling bar, its percentage label, a moving cell.
    void Animate(long frame) {
        const int i = int(frame % 200);
        bars[std::size_t(i)]->SetFillAmount(float(frame % 60) / 60.f);
        labels[std::size_t(i)]->SetText(std::to_string(frame % 101) + "%");
        RectTransform& moving = labels[0]->GetRectTransform();
        moving.SetAnchoredPosition({float(frame % 20), 0.f});
    }
};

void BM_UIDrawListStatic(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) benchmark::DoNotOptimize(screen.ui.BuildDrawList().BatchCount());
    state.counters["batches"] = double(screen.ui.DrawList().BatchCount());
}
BENCHMARK(BM_UIDrawListStatic)->Unit(benchmark::kMicrosecond);

void BM_UIDrawListAnimated(benchmark::State& state) {
    BusyScreen screen;
    long frame = 0;
    for (auto _ : state) {
        screen.Animate(++frame);
        benchmark::DoNotOptimize(screen.ui.BuildDrawList().BatchCount());
    }
    state.counters["batches"] = double(screen.ui.DrawList().BatchCount());
}
BENCHMARK(BM_UIDrawListAnimated)->Unit(benchmark::kMicrosecond);

// Batching alone against the number of elements: n pictures of eight textures strewn over the
// screen, overlapping here and there, drawn from 25 to 1,600 of them. The time per element should
// stay flat (the fit says O(N), or O(NlgN)).
void BM_UIBatching(benchmark::State& state) {
    const int n = int(state.range(0));
    Scene scene;
    UISystem ui;
    ui.SetScreenSize({1080, 1920});
    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    std::vector<std::shared_ptr<Texture>> textures;
    for (int t = 0; t < 8; ++t) textures.push_back(std::make_shared<Texture>(16, 16));
    std::uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < n; ++i) {
        GameObject& cell = scene.CreateUIObject("Cell", &canvasObject.GetTransform());
        cell.GetRectTransform()->SetAnchoredPosition(
            {float(next() % 1000) - 500.f, float(next() % 1800) - 900.f});
        cell.GetRectTransform()->SetSizeDelta({float(40 + next() % 120), float(40 + next() % 120)});
        cell.AddComponent<UI::Image>().SetSprite(Sprite::Create(textures[next() % textures.size()]));
    }
    ui.BuildDrawList();
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList().BatchCount());
    state.SetComplexityN(n);
    state.counters["batches"] = double(ui.DrawList().BatchCount());
    state.counters["ns_per_element"] = benchmark::Counter(
        double(n) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UIBatching)->RangeMultiplier(2)->Range(25, 1600)->Unit(benchmark::kMicrosecond)->Complexity();

// The whole frame on the GLES3 backend (Mesa's software renderer when headless): the 3D pass with
// nothing in it, the UI's 200 draws, and the present. The budget is 8 ms.
void BM_UIFullFrameGles(benchmark::State& state) {
    WindowSettings settings = BenchWindow(1080, 1920);
    settings.msaaSamples = 0;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(settings);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    BusyScreen screen;
    RenderSystem system(window->GetRenderer());
    screen.ui.AttachRenderer(window->GetRenderer());
    system.OnRender();  // uploads every texture once
    long frame = 0;
    for (auto _ : state) {
        screen.Animate(++frame);
        system.OnRender();
    }
    state.counters["drawCalls"] = double(window->GetRenderer().Stats().drawCalls);
    screen.ui.DetachRenderer();
}
BENCHMARK(BM_UIFullFrameGles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
