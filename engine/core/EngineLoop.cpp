/*
 * Runs the frames: Run measures real time and calls Tick, which takes the systems and the scene
 * through the phases in a fixed order. ForSystems makes the system calls of one phase; meanwhile
 * AddSystem only queues and RemoveSystem only blanks its slot, so the list keeps its shape under
 * the iteration. ApplyPendingSystems carries out those changes between phases. A file-level
 * pointer names the current loop, and each loop remembers the one it replaced.
 */
#include "core/EngineLoop.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include <fmt/format.h>

#include "core/Application.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Time.h"

namespace Engine {

namespace {
EngineLoop* g_currentLoop = nullptr;
}

EngineLoop::EngineLoop()
    : _ownScene(std::make_unique<Scene>()), _scene(_ownScene.get()), _previous(g_currentLoop) {
    Scene::SetActive(_scene);
    g_currentLoop = this;
    _systems.reserve(16);
}

// Leaves the active scene as it is and takes no ownership: the given scene must outlive the loop's
// use of it.
EngineLoop::EngineLoop(Scene& scene) : _scene(&scene), _previous(g_currentLoop) {
    g_currentLoop = this;
    _systems.reserve(16);
}

EngineLoop::~EngineLoop() {
    // Components still find the loop and their scene while they are destroyed.
    if (_ownScene) {
        _ownScene->Clear();
        if (Scene::Active() == _ownScene.get()) Scene::SetActive(nullptr);
    }
    if (g_currentLoop == this) g_currentLoop = _previous;
}

EngineLoop* EngineLoop::Current() {
    return g_currentLoop;
}

void EngineLoop::AddSystem(IEngineSystem& system, int order) {
    Entry entry{&system, order, ++_sequence};
    if (_iterating > 0) {
        _pending.push_back(entry);
        return;
    }
    // upper_bound lands after equal orders: a new 20 joining 10, 20, 30 goes between 20 and 30,
    // which keeps the order of adding.
    auto at = std::upper_bound(_systems.begin(), _systems.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.order < b.order; });
    _systems.insert(at, entry);
}

void EngineLoop::RemoveSystem(IEngineSystem& system) {
    std::erase_if(_pending, [&](const Entry& e) { return e.system == &system; });
    for (auto& e : _systems)
        if (e.system == &system) {
            // Blanked rather than erased, since erasing would shift the entries under a running
            // ForSystems and make it skip one.
            e.system = nullptr;
            _systemsDirty = true;
        }
    if (_iterating == 0) ApplyPendingSystems();
}

void EngineLoop::ApplyPendingSystems() {
    if (_systemsDirty) {
        std::erase_if(_systems, [](const Entry& e) { return e.system == nullptr; });
        _systemsDirty = false;
    }
    if (_pending.empty()) return;
    std::vector<Entry> pending;
    pending.swap(_pending);
    for (auto& e : pending) {
        auto at = std::upper_bound(_systems.begin(), _systems.end(), e,
                                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
        _systems.insert(at, e);
    }
}

template <class F>
void EngineLoop::ForSystems(bool belowComponents, bool aboveComponents, const char* phase, F&& call) {
    ++_iterating;
    for (std::size_t i = 0; i < _systems.size(); ++i) {
        // This reference survives the call because nothing is inserted or erased while _iterating
        // is above zero.
        Entry& e = _systems[i];
        if (!e.system) continue;
        bool below = e.order < ComponentsOrder;
        if ((below && !belowComponents) || (!below && !aboveComponents)) continue;
        // Caught per system, so one that throws is logged and the others still get their call.
        try {
            call(*e.system);
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("Engine system failed in {}: {}", phase, ex.what()));
        }
    }
    --_iterating;
}

void EngineLoop::Tick(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.f)) unscaledDeltaTime = 0.f;  // also NaN
    ApplyPendingSystems();
    Time::BeginFrame(unscaledDeltaTime);

    Input::BeginFrame();
    ForSystems(true, true, "input", [](IEngineSystem& s) { s.OnInput(); });
    ApplyPendingSystems();
    ForSystems(true, true, "pointer routing", [](IEngineSystem& s) { s.OnPointerRouting(); });
    ApplyPendingSystems();

    ForSystems(true, false, "update", [](IEngineSystem& s) { s.OnUpdate(); });
    _scene->Update();
    ForSystems(false, true, "update", [](IEngineSystem& s) { s.OnUpdate(); });
    ApplyPendingSystems();

    const float step = Time::FixedDeltaTime();
    // A step of zero would never drain the accumulator, so fixed updates are skipped then.
    if (step > 0.f) {
        // The remainder carries over: with a step of 0.02 and 0.05 gathered, two steps run and
        // 0.01 waits for the next frame. The cap drops any excess time.
        _fixedAccumulator = std::min(_fixedAccumulator + Time::DeltaTime(), _maximumDeltaTime);
        Time::SetInFixedStep(true);
        while (_fixedAccumulator >= step) {
            _fixedAccumulator -= step;
            ForSystems(true, true, "fixed update", [](IEngineSystem& s) { s.OnFixedUpdate(); });
        }
        Time::SetInFixedStep(false);
        // Applied after the last step, so a system added in the first of several catch-up steps
        // misses the rest.
        ApplyPendingSystems();
    }

    ForSystems(true, false, "late update", [](IEngineSystem& s) { s.OnLateUpdate(); });
    _scene->LateUpdate();
    ForSystems(false, true, "late update", [](IEngineSystem& s) { s.OnLateUpdate(); });
    // Runs after both halves of the late update and before render, so deferred destruction is done
    // before systems draw.
    _scene->ProcessDestroyQueue();
    ApplyPendingSystems();

    ForSystems(true, true, "render", [](IEngineSystem& s) { s.OnRender(); });
    ApplyPendingSystems();
}

int EngineLoop::TargetFrameRate() const {
    return Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
}

void EngineLoop::SetTargetFrameRate(int framesPerSecond) {
    Application::SetTargetFrameRate(framesPerSecond);
}

void EngineLoop::Run() {
    using Clock = std::chrono::steady_clock;
    // Forgets a Stop made before Run; an earlier quit request still counts and ends the loop
    // without a frame.
    _stopRequested = false;
    auto last = Clock::now();
    while (!_stopRequested && !Application::QuitRequested()) {
        auto frameStart = Clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        // A real frame longer than the cap (a stall, a debugger) advances the game by the cap only.
        Tick(std::min(dt, _maximumDeltaTime));
        if (Application::VSyncCount() == 0) {
            // The rate is at least 1 here, so the division holds. At 60 a frame ends about 16.7 ms
            // after its start: 10 ms of work leaves 6.7 ms of sleep, and a late frame does not
            // sleep.
            int rate = TargetFrameRate();
            auto frameEnd = frameStart + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(1.0 / rate));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    Application::RaiseQuitting();
}

}  // namespace Engine
