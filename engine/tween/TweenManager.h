#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tween/Tween.h"
#include "tween/TweenPlugin.h"

namespace Engine {

namespace TweenDetail {

constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;

struct SequenceItem {
    double start = 0.0;
    std::uint32_t child = NoIndex;  // NoIndex: a callback item
    std::function<void()> callback;
    bool fired = false;
};

// One tweener or sequence. Slots are reused; the generation tells live handles from dead ones.
struct Core {
    std::uint32_t index = NoIndex;
    std::uint32_t generation = 0;
    std::uint32_t parent = NoIndex;  // the sequence that holds it
    bool isSequence = false;
    bool killed = false;

    std::unique_ptr<Plugin> plugin;  // tweeners; null for a bare interval (delayed call)
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float overshoot = Eases::DefaultOvershoot;
    float period = 0.f;
    std::shared_ptr<const AnimationCurve> curve;
    float timeScale = 1.f;
    UpdateType updateType = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool autoKill = true;

    std::weak_ptr<const void> target;
    std::weak_ptr<const void> link;
    bool hasTarget = false;
    bool hasLink = false;

    bool playing = true;
    bool startupDone = false;
    bool delayComplete = false;
    bool complete = false;
    double elapsedDelay = 0.0;
    double elapsed = 0.0;  // since the start, delay excluded, across loops
    int completedLoops = 0;

    // Sequences.
    std::vector<SequenceItem> items;
    double lastStart = 0.0;
    double position = 0.0;  // where the children were last rendered
    int renderedLoop = 0;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool Nested() const { return parent != NoIndex; }
    double FullDuration() const {
        return double(delay) + double(duration) * double(loops < 0 ? 1 : std::max(loops, 1));
    }
    bool OwnerGone() const { return (hasTarget && target.expired()) || (hasLink && link.expired()); }
};

}  // namespace TweenDetail

// Runs every tween. The frame loop calls Update in its update phase (normal tweens, scaled or
// real time) and FixedUpdate in each fixed step; headless tests call them directly.
// Tweens created during an update first advance in the next one. Allocation happens only when
// tweens are created; advancing 1,000 tweens touches no allocator.
class TweenManager {
public:
    static TweenManager& Instance();

    void Update(float deltaTime, float unscaledDeltaTime);
    void FixedUpdate(float fixedDeltaTime);

    // Kills every tween (tests and teardown); with complete, sends them to their ends first.
    void KillAll(bool complete = false);
    std::size_t ActiveCount() const;

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
    // Multiplies every tween's own time scale.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float value) { _timeScale = value < 0.f ? 0.f : value; }

    // Building blocks for the creators in Tweens.h.
    TweenId CreateTweener(std::unique_ptr<TweenDetail::Plugin> plugin, float duration);
    TweenId CreateSequence();
    TweenDetail::Core* Find(TweenId id);
    const TweenDetail::Core* Find(TweenId id) const;
    void SetTargetOf(TweenId id, std::weak_ptr<const void> target);

    // Operations behind the handles.
    void Kill(TweenDetail::Core& t, bool complete);
    void Complete(TweenDetail::Core& t);
    void Restart(TweenDetail::Core& t, bool includeDelay, bool play);
    void Goto(TweenDetail::Core& t, double seconds, bool andPlay);
    void AddToSequence(TweenDetail::Core& sequence, TweenId child, double at, bool prepend, bool join);
    void AddCallback(TweenDetail::Core& sequence, std::function<void()> callback, double at, bool prepend,
                     bool join);
    void AddInterval(TweenDetail::Core& sequence, double seconds, bool prepend);

private:
    TweenManager() = default;
    TweenDetail::Core& Allocate();
    void Advance(TweenDetail::Core& t, double dt);
    bool Render(TweenDetail::Core& t, double elapsed, bool isRoot);
    bool Startup(TweenDetail::Core& t);
    bool RenderSequence(TweenDetail::Core& s, int loop, double local);
    bool RenderChildren(TweenDetail::Core& s, double position);
    void RewindChildren(TweenDetail::Core& s);
    float EasedProgress(const TweenDetail::Core& t, float progress) const;
    void KillSilently(TweenDetail::Core& t);
    void MarkKilled(TweenDetail::Core& t);
    void Release(std::uint32_t index);
    void Compact();
    bool Call(TweenDetail::Core& t, const std::function<void()>& callback);

    std::vector<std::unique_ptr<TweenDetail::Core>> _cores;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // root tweens in creation order
    int _depth = 0;
    bool _dirty = false;
    Ease _defaultEase = Ease::OutQuad;
    float _timeScale = 1.f;
};

}  // namespace Engine
