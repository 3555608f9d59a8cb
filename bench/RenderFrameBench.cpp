// One frame at 1080x1920 on the GLES3 backend (Mesa's software renderer headless): a lit scene of 200
// draw calls under fog with a sky, plus a full-screen UI (background, panels, a filled bar and a few
// hundred glyph quads from an atlas page). Target: median under 8 ms at 1080x1920 without MSAA (what
// the window uses on a software rasteriser); 4x MSAA and the game's 540x960 window are measured too.
// The edge filter alone: the same scene drawn whole in the game's window, frame by frame in turn with
// the filter on and off, each frame's processor time (the rasteriser's threads too) counted with its
// own; the filter's cost is the difference.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "core/Application.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/GlesRenderer.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Texture.h"
#include "render/Window.h"

using namespace Engine;

namespace {

// Laid out in 1080x1920 units and scaled to the window.
std::vector<UIDrawBatch> FullScreenUI(const Texture& atlas, const Texture& panel, float scale) {
    std::vector<UIDrawBatch> ui(3);
    ui[0].texture = &panel;
    ui[0].AddQuad({0, 0}, {1080, 1920}, {0, 0}, {1, 1}, {0.f, 0.f, 0.f, 0.35f});
    for (int i = 0; i < 12; ++i) {
        float y = 200.f + float(i) * 130.f;
        ui[0].AddQuad({90, y}, {990, y + 110}, {0, 0}, {1, 1}, {1, 1, 1, 0.8f});
    }
    ui[1].AddQuad({140, 1750}, {140 + 800 * 0.6f, 1790}, {0, 0}, {1, 1}, {0.3f, 0.9f, 0.3f, 1.f});
    ui[2].texture = &atlas;
    for (int i = 0; i < 400; ++i) {
        float x = 120.f + float(i % 40) * 21.f, y = 230.f + float(i / 40) * 130.f;
        float u = float(i % 16) / 16.f, v = float((i / 16) % 16) / 16.f;
        ui[2].AddQuad({x, y}, {x + 18, y + 30}, {u, v}, {u + 1.f / 16, v + 1.f / 16},
                      {0.1f, 0.1f, 0.1f, 1.f});
    }
    for (auto& b : ui)
        for (auto& v : b.vertices) v.position *= scale;
    return ui;
}

// A lit table under 199 props, a camera over it and a sun; returns the camera.
GameObject& AddTableScene(Scene& scene) {
    auto& camObj = scene.CreateGameObject("Camera");
    camObj.AddComponent<Camera>();
    camObj.GetTransform().SetPosition({0, 9, -9});
    camObj.GetTransform().SetEulerAngles({40, 0, 0});
    scene.CreateGameObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});

    auto table = std::make_shared<Material>(ShaderKind::Lit);
    table->SetColor({0.55f, 0.35f, 0.2f, 1.f});
    table->SetTexture(std::make_shared<Texture>(256, 256));
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        materials.push_back(std::make_shared<Material>(ShaderKind::Lit));
        materials.back()->SetColor({0.2f + 0.1f * float(i), 0.5f, 0.8f - 0.1f * float(i), 1.f});
    }
    auto add = [&](PrimitiveType type, Vector3 pos, Vector3 scale, std::shared_ptr<Material> m) {
        auto& o = scene.CreateGameObject("Prop");
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Primitive(type));
        r.SetSharedMaterial(std::move(m));
    };
    add(PrimitiveType::Box, {0, -0.25f, 4}, {12, 0.5f, 20}, table);
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Capsule};
    for (int i = 0; i < 199; ++i) {
        float x = -2.7f + float(i % 10) * 0.6f, z = -2.f + float(i / 10) * 0.7f;
        add(shapes[i % 4], {x, 0.3f, z}, Vector3(0.35f), materials[std::size_t(i) % materials.size()]);
    }
    return camObj;
}

void BM_RenderFrame200DrawsAndFullScreenUI(benchmark::State& state) {
    WindowSettings settings = BenchWindow(int(state.range(1)), int(state.range(1)) * 16 / 9);
    settings.msaaSamples = int(state.range(0));
    settings.msaaOnSoftwareRenderer = true;  // measure what 4x costs here too
    Application::SetVSyncCount(0);
    Window window(settings);
    RenderSettings::Reset();
    RenderSettings::fog = true;
    auto sky = std::make_shared<Material>(ShaderKind::Skybox);
    sky->SetColor("_SkyColor", {0.2f, 0.4f, 0.8f, 1.f});
    RenderSettings::skybox = sky;

    Scene scene;
    AddTableScene(scene);
    auto atlas = std::make_shared<Texture>(512, 512, TextureFormat::Alpha8);
    auto panel = std::make_shared<Texture>(64, 64);
    RenderSystem system(window.GetRenderer());
    auto frame = [&] {
        window.GetRenderer().SubmitUI(FullScreenUI(*atlas, *panel, float(settings.width) / 1080.f));
        system.OnRender();
        glFinish();  // the software rasteriser works behind the calls: count its time too
    };
    frame();
    if (int draws = window.GetRenderer().Stats().drawCalls; draws != 200 + 1 + 3)
        state.SkipWithError(
            ("expected 204 draw calls (200, the sky, 3 UI batches), got " + std::to_string(draws)).c_str());
    for (auto _ : state) frame();
    state.counters["draws"] = window.GetRenderer().Stats().drawCalls;
    state.counters["samples"] = window.GetRenderer().Samples();
    RenderSettings::Reset();
}

double ProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_EdgeFilterOverAWholeFrame(benchmark::State& state) {
    Application::SetVSyncCount(0);
    Window window(BenchWindow(540, 960));
    auto* gles = dynamic_cast<GlesRenderer*>(&window.GetRenderer());
    if (!gles || !gles->EdgeFilter()) {
        state.SkipWithError("no edge filter on this context");
        return;
    }
    RenderSettings::Reset();
    Scene scene;
    Transform& camera = AddTableScene(scene).GetTransform();
    RenderSystem system(window.GetRenderer());
    // On, off: each frame's time and how many frames.
    double ms[2] = {}, frames[2] = {};
    long n = 0;
    auto frame = [&](int way) {
        gles->SetEdgeFilter(way == 0);
        // A camera a little elsewhere each frame: the whole picture is drawn and filtered again.
        camera.SetPosition({float(n++ % 2) * 0.001f, 9, -9});
        const double start = ProcessMs();
        system.OnRender();
        glFinish();
        ms[way] += ProcessMs() - start;
        ++frames[way];
    };
    for (int way = 0; way < 2; ++way) frame(way);  // programs built, pictures up
    ms[0] = ms[1] = frames[0] = frames[1] = 0;
    for (auto _ : state)
        for (int way = 0; way < 2; ++way) frame(way);
    const double off = ms[1] / frames[1];
    state.counters["filter_ms"] = ms[0] / frames[0] - off;
    state.counters["off_frame_ms"] = off;
    RenderSettings::Reset();
}

}  // namespace

// Arguments: MSAA samples, window width (1080x1920, and the game's own 540x960 window).
BENCHMARK(BM_RenderFrame200DrawsAndFullScreenUI)
    ->Args({0, 1080})
    ->Args({4, 1080})
    ->Args({0, 540})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_EdgeFilterOverAWholeFrame)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
