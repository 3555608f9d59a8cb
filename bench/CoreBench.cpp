// The counting operator new below pairs with free(); GCC cannot see through that after inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/ComponentRegistry.h"
#include "core/EngineLoop.h"
#include "core/Prefab.h"
#include "core/Scene.h"

using namespace Engine;

// Counts heap allocations, so the frame benchmark can show that a steady frame makes none.
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.f; }
};
struct Passive : Component {
    int value = 0;
};
struct Link : Component {
    Transform* target = nullptr;
    int index = 0;
};
}  // namespace

// A level's worth of objects: most components have no per-frame work, some do.
static void BM_FrameTick(benchmark::State& state) {
    EngineLoop loop;
    Scene& scene = loop.GetScene();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = scene.CreateGameObject("o");
        o.AddComponent<Passive>();
        o.AddComponent<Passive>();
        if (i % 10 == 0) o.AddComponent<Spinner>();
    }
    loop.Tick(1.f / 60.f);  // first frame: starts, and the scene learns who has no Update
    loop.Tick(1.f / 60.f);
    long before = g_allocations.load();
    for (auto _ : state) loop.Tick(1.f / 60.f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_FrameTick)->Arg(300)->Arg(3000);

// Copying a template with internal references, then removing it at the end of the frame.
static void BM_InstantiateTemplate(benchmark::State& state) {
    ComponentRegistry registry;
    registry.Register<Link>("Link", [](Link& l, FieldReader& r) {
        r.Read("target", l.target);
        r.Read("index", l.index);
    });
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"id", "root"}, {"name", "Root"}});
    for (int i = 0; i < 40; ++i) {
        objects.push_back(
            {{"id", "n" + std::to_string(i)},
             {"name", "Node"},
             {"parent", i == 0 ? "root" : "n" + std::to_string(i / 2)},
             {"transform", {{"position", {i, 0, 1}}, {"rotation", {0, 45, 0}}}},
             {"components", {{{"type", "Link"}, {"target", {{"ref", "root"}}}, {"index", i}}}}});
    }
    auto prefab = Prefab::Parse({{"objects", objects}}, "bench/template.json");
    Scene scene;
    scene.SetRegistry(registry);
    for (auto _ : state) {
        GameObject& copy = scene.Instantiate(*prefab);
        scene.Destroy(&copy);
        scene.ProcessDestroyQueue();
    }
}
BENCHMARK(BM_InstantiateTemplate);

// World positions of a deep chain after its root moved (the lazy cache recomputes once).
static void BM_TransformChain(benchmark::State& state) {
    Scene scene;
    Transform* t = &scene.CreateGameObject("root").GetTransform();
    Transform* root = t;
    for (int i = 0; i < 32; ++i) {
        t = &scene.CreateGameObject("n", t).GetTransform();
        t->SetLocalPosition({0, 0, 1});
        t->SetLocalEulerAngles({0, 5, 0});
    }
    float x = 0;
    for (auto _ : state) {
        root->SetLocalPosition({x += 0.01f, 0, 0});
        benchmark::DoNotOptimize(t->Position());
    }
}
BENCHMARK(BM_TransformChain);

BENCHMARK_MAIN();
