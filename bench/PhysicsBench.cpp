#include <benchmark/benchmark.h>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

using namespace Engine;

namespace {

// About what a level holds: a table, a hand of five fingers and parts, props and breakable pieces.
void BuildLevel(Scene& scene, int pieces) {
    auto& table = scene.CreateGameObject("table").AddComponent<BoxCollider>();
    table.SetSize({20, 1, 20});
    table.GetTransform().SetPosition({0, -0.5f, 0});
    for (int i = 0; i < 5; ++i) {
        auto& finger = scene.CreateGameObject("finger").AddComponent<CapsuleCollider>();
        finger.SetDirection(0);
        finger.SetHeight(3.f);
        finger.SetRadius(0.35f);
        finger.GetTransform().SetPosition({1.5f, 0.35f, -2.f + float(i)});
    }
    for (int i = 0; i < 20; ++i) {
        auto& prop = scene.CreateGameObject("prop").AddComponent<BoxCollider>();
        prop.GetTransform().SetPosition({-6.f + float(i % 5) * 3.f, 0.5f, 6.f + float(i / 5)});
    }
    for (int i = 0; i < pieces; ++i) {
        GameObject& piece = scene.CreateGameObject("piece");
        piece.GetTransform().SetPosition({-3.f + float(i % 4), 2.f + float(i / 4), -3.f});
        piece.AddComponent<SphereCollider>().SetRadius(0.2f);
        piece.AddComponent<Rigidbody>().AddExplosionForce(1000.f, {-2.f, 1.5f, -3.f}, 2.f, 1.f);
    }
}

// One strike: the knife's ray down from above the hand.
void BM_StrikeRaycast(benchmark::State& state) {
    Scene scene;
    BuildLevel(scene, 12);
    RaycastHit hit;
    float x = 0.f;
    for (auto _ : state) {
        x = x > 3.f ? -3.f : x + 0.37f;
        benchmark::DoNotOptimize(Physics::Raycast({x, 10, 0.1f}, {0, -1, 0}, hit, 100.f));
    }
}
BENCHMARK(BM_StrikeRaycast);

// One strike on a nail level: the hammer's sphere cast.
void BM_StrikeSphereCast(benchmark::State& state) {
    Scene scene;
    BuildLevel(scene, 12);
    RaycastHit hit;
    float x = 0.f;
    for (auto _ : state) {
        x = x > 3.f ? -3.f : x + 0.37f;
        benchmark::DoNotOptimize(Physics::SphereCast({x, 10, 0.1f}, 0.35f, {0, -1, 0}, hit, 100.f));
    }
}
BENCHMARK(BM_StrikeSphereCast);

// One fixed step with flying pieces; the frame budget at 60 fps is 16.7 ms for everything.
void BM_FixedStep(benchmark::State& state) {
    Scene scene;
    BuildLevel(scene, int(state.range(0)));
    for (auto _ : state) Physics::Simulate(0.02f);
}
BENCHMARK(BM_FixedStep)->Arg(12)->Arg(48);

}  // namespace

BENCHMARK_MAIN();
