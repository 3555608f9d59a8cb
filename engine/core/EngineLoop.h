#pragma once

#include <memory>
#include <vector>

#include "core/IEngineSystem.h"

namespace Engine {

class Scene;

// The frame: input -> pointer routing -> update (systems, then components' Start and Update) -> fixed
// steps -> late work (LateUpdate, then deferred destruction) -> render. Tests drive it with Tick.
class EngineLoop {
public:
    // Systems ordered below this run before the scene's components in the update and late phases,
    // the others after them.
    static constexpr int ComponentsOrder = 1000;

    EngineLoop();                       // with a scene of its own, made active
    explicit EngineLoop(Scene& scene);  // drives a scene made elsewhere
    ~EngineLoop();
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    // The loop game code runs in (the last one made that still exists).
    static EngineLoop* Current();
    Scene& GetScene() const { return *_scene; }

    // Lower order first; equal orders in the order added. A system added during a frame joins at the
    // next phase.
    void AddSystem(IEngineSystem& system, int order);
    void RemoveSystem(IEngineSystem& system);

    // One frame of the given real duration in seconds (the manual clock).
    void Tick(float unscaledDeltaTime);

    // Real-time frames until Stop or Application::Quit, then raises Application::Quitting. Without
    // vertical sync the frames are paced to Application::TargetFrameRate (60 when unset).
    void Run();
    void Stop() { _stopRequested = true; }
    // The pacing target is the application's setting; these read and write it.
    int TargetFrameRate() const;
    void SetTargetFrameRate(int framesPerSecond);

    // Caps the game time fixed steps catch up with in one frame, so a long stall does not snowball.
    float MaximumDeltaTime() const { return _maximumDeltaTime; }

private:
    struct Entry {
        IEngineSystem* system;
        int order;
        long sequence;
    };
    template <class F>
    void ForSystems(bool belowComponents, bool aboveComponents, const char* phase, F&& call);
    void ApplyPendingSystems();

    std::unique_ptr<Scene> _ownScene;
    Scene* _scene;
    EngineLoop* _previous;
    std::vector<Entry> _systems;
    std::vector<Entry> _pending;
    long _sequence = 0;
    int _iterating = 0;
    bool _systemsDirty = false;
    float _fixedAccumulator = 0.f;
    float _maximumDeltaTime = 1.f / 3.f;
    bool _stopRequested = false;
};

}  // namespace Engine
