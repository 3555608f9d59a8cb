// Targets on the development machine: a firing to 10 subscribers under 1 us; one frame of 1,000
// running tweens under 100 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Scene.h"
#include "di/SignalBus.h"
#include "rx/CompositeDisposable.h"
#include "tween/TweenManager.h"
#include "tween/Tweens.h"

namespace {

struct Hit {
    int Count;
};

struct Reactor {
    long total = 0;
    void OnHit(const Hit& hit) { total += hit.Count; }
};

// Two subscribers are member functions and eight are stream lambdas, ten in all. One Fire of
// Hit{1} adds 1 to each Reactor's total and 8 to sum.
void BM_FireToTenSubscribers(benchmark::State& state) {
    Engine::SignalBus bus;
    bus.DeclareSignal<Hit>();
    Engine::Rx::CompositeDisposable subscriptions;
    long sum = 0;
    Reactor direct[2];
    for (auto& r : direct) bus.Subscribe<Hit>(&r, &Reactor::OnHit);
    for (int i = 0; i < 8; ++i)
        bus.GetStream<Hit>().Subscribe([&sum](const Hit& h) { sum += h.Count; }).AddTo(subscriptions);
    for (auto _ : state) {
        bus.Fire(Hit{1});
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FireToTenSubscribers);

// Argument 0 runs float tweens that write through a callback; 1 runs eased moves on 1,000 scene
// objects.
void BM_AdvanceThousandTweens(benchmark::State& state) {
    const bool transforms = state.range(0) != 0;
    Engine::Scene scene;
    auto& manager = Engine::TweenManager::Instance();
    // The manager is shared by the process, so leftover tweens would be timed too.
    manager.KillAll();
    std::vector<float> values(1000);
    for (int i = 0; i < 1000; ++i) {
        if (transforms) {
            auto& t = scene.CreateGameObject("t").GetTransform();
            // A tween lasts 1 s, about 60 updates; looping keeps all 1,000 running however many
            // iterations follow.
            Engine::Tweens::LocalMoveY(t, 1.f, 1.f)
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(-1, Engine::LoopType::Yoyo);
        } else {
            Engine::Tweens::Float(0.f, 1.f, 1.f, [&values, i](float v) {
                values[std::size_t(i)] = v;
            }).SetLoops(-1, Engine::LoopType::Yoyo);
        }
    }
    for (auto _ : state) {
        manager.Update(1.f / 60.f, 1.f / 60.f);
        benchmark::ClobberMemory();
    }
    // The callbacks refer to values and the moves to the scene's transforms, so the tweens must go
    // before those locals do.
    manager.KillAll();
}
BENCHMARK(BM_AdvanceThousandTweens)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
