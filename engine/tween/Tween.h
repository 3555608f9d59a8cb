#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "tween/AnimationCurve.h"
#include "tween/Ease.h"

namespace Engine {

class Object;
class Tween;

enum class LoopType { Restart, Yoyo, Incremental };
// Normal: every frame, in scaled game time unless the tween ignores the time scale.
// Fixed: in the loop's fixed steps.
enum class UpdateType { Normal, Fixed };

struct TweenId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
};

// Settings, callbacks, control and state shared by tweeners and sequences. A handle is a small
// value; once its tween is killed or has completed (and auto-killed) every call on it does
// nothing and the queries answer "not active". Tweens play from creation; their first update
// captures the start value. A tween inside a sequence is driven by the sequence only.
template <class Derived>
class TweenApi {
public:
    Derived SetEase(Ease ease) const { return SetEase(ease, Eases::DefaultOvershoot, 0.f); }
    Derived SetEase(Ease ease, float overshootOrAmplitude) const {
        return SetEase(ease, overshootOrAmplitude, 0.f);
    }
    Derived SetEase(Ease ease, float overshootOrAmplitude, float period) const;
    Derived SetEase(const AnimationCurve& curve) const;
    Derived SetDelay(float seconds) const;
    // loops: -1 for endless.
    Derived SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value.
    Derived SetRelative(bool relative = true) const;
    // true: real time, ignoring the engine's time scale.
    Derived SetUpdate(bool ignoreTimeScale) const { return SetUpdate(UpdateType::Normal, ignoreTimeScale); }
    Derived SetUpdate(UpdateType type, bool ignoreTimeScale = false) const;
    // Killed (without completing) when the object is destroyed.
    Derived SetLink(const Object& owner) const;
    // The object the tween acts on: the tween stops, untouched, once it is destroyed.
    Derived SetTarget(const Object& target) const;
    // false keeps a completed tween alive (paused at its end) for Restart.
    Derived SetAutoKill(bool autoKill) const;
    Derived OnStart(std::function<void()> callback) const;
    Derived OnUpdate(std::function<void()> callback) const;
    Derived OnStepComplete(std::function<void()> callback) const;
    Derived OnComplete(std::function<void()> callback) const;
    Derived OnKill(std::function<void()> callback) const;

    // Kill(true) first sends the tween to its end (running its completion); endless loops just die.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Back to the start (start values applied at once) and playing.
    void Restart(bool includeDelay = true) const;
    // Back to the start and paused.
    void Rewind(bool includeDelay = true) const;
    void Complete() const;
    void Goto(float seconds, bool andPlay = false) const;

    float TimeScale() const;
    void SetTimeScale(float value) const;
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    TweenId Id() const { return _id; }
    friend bool operator==(const TweenApi& a, const TweenApi& b) {
        return a._id.index == b._id.index && a._id.generation == b._id.generation;
    }

protected:
    TweenApi() = default;
    explicit TweenApi(TweenId id) : _id(id) {}
    Derived Self() const { return static_cast<const Derived&>(*this); }

    TweenId _id;
};

class Tween final : public TweenApi<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenApi(id) {}
};

// A timeline of tweens, intervals and callbacks. Build it before it first runs.
class Sequence final : public TweenApi<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenApi(id) {}
    operator Tween() const { return Tween(_id); }

    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    // At the start time of the last item added.
    Sequence Join(Tween tween) const;
    Sequence Insert(float atSeconds, Tween tween) const;
    // At the start; everything else moves later by its length.
    Sequence Prepend(Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence JoinCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;
    Sequence PrependCallback(std::function<void()> callback) const;
};

extern template class TweenApi<Tween>;
extern template class TweenApi<Sequence>;

}  // namespace Engine
