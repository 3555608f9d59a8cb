#pragma once

namespace Engine {

// The engine clock, advanced only by EngineLoop (tests drive it with a manual clock).
class Time {
public:
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float value) { _timeScale = value < 0.f ? 0.f : value; }
    static float DeltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }  // scaled
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }                   // real
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float value) { _fixedDeltaTime = value; }
    static double GameTime() { return _time; }  // scaled time since start-up
    static double UnscaledTime() { return _realtimeSinceStartup; }
    static float RealtimeSinceStartup() { return float(_realtimeSinceStartup); }
    static long FrameCount() { return _frameCount; }
    // During the loop's fixed steps DeltaTime reads the fixed step, as physics code expects.
    static void SetInFixedStep(bool value) { _inFixedStep = value; }

    // Frame advance: called once per frame by the loop before the update phase.
    static void BeginFrame(float unscaledDelta) {
        _unscaledDeltaTime = unscaledDelta;
        _deltaTime = unscaledDelta * _timeScale;
        _realtimeSinceStartup += unscaledDelta;
        _time += _deltaTime;
        ++_frameCount;
    }
    static void Reset() {
        _timeScale = 1.f;
        _deltaTime = _unscaledDeltaTime = 0.f;
        _fixedDeltaTime = 1.f / 50.f;
        _time = _realtimeSinceStartup = 0.0;
        _frameCount = 0;
        _inFixedStep = false;
    }

private:
    static inline float _timeScale = 1.f;
    static inline float _deltaTime = 0.f;
    static inline float _unscaledDeltaTime = 0.f;
    static inline float _fixedDeltaTime = 1.f / 50.f;
    static inline double _time = 0.0;
    static inline double _realtimeSinceStartup = 0.0;
    static inline long _frameCount = 0;
    static inline bool _inFixedStep = false;
};

}  // namespace Engine
