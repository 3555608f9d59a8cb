/*
 * Owns the tweens and sequences behind the small handles and moves them forward in time. Handle
 * calls look their Core up by index and generation, then change it or pass it to the manager. Each
 * update walks the root list, and Advance turns frame time into elapsed time, which Render maps to
 * a loop and a local time before it applies values and runs callbacks; a sequence renders its
 * children through the same Render. Callbacks may create or kill tweens, so a kill only marks, and
 * Compact frees slots once _depth is back to 0.
 */
#include "tween/TweenManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>

#include "core/Handle.h"
#include "core/Log.h"
#include "tween/TweenFields.h"

namespace Engine {

using TweenDetail::Core;
using TweenDetail::NoIndex;
using TweenDetail::SequenceItem;

namespace {

int LoopCount(const Core& t) {
    return t.loops < 0 ? 1 : std::max(t.loops, 1);
}

// Raises the nesting depth for its scope and lowers it on any exit, early returns and exceptions
// included; while the depth is above 0 no slot is recycled.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

namespace {
// Anything that makes tweens links this file, so designers' ease and curve fields read everywhere.
const bool g_fieldTypesRegistered = (Tweens::RegisterFieldTypes(), true);
}  // namespace

// Reuses a freed slot or adds one. Cores are held by pointer, so a Core& stays valid when a
// callback creates tweens and the vector grows.
Core& TweenManager::Allocate() {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = std::uint32_t(_cores.size());
        _cores.push_back(std::make_unique<Core>());
    }
    Core& c = *_cores[index];
    // The generation survives the reset; starting it over would let an old handle match the new
    // tween.
    const std::uint32_t generation = c.generation;
    c = Core();
    c.index = index;
    c.generation = generation;
    _active.push_back(index);
    return c;
}

TweenId TweenManager::CreateTweener(std::unique_ptr<TweenDetail::Plugin> plugin, float duration) {
    Core& c = Allocate();
    c.plugin = std::move(plugin);
    // Negative, infinite or NaN durations become 0, and a tween of length 0 completes on its first
    // render.
    c.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    c.ease = _defaultEase;
    return {c.index, c.generation};
}

TweenId TweenManager::CreateSequence() {
    Core& c = Allocate();
    c.isSequence = true;
    c.ease = Ease::Linear;
    return {c.index, c.generation};
}

// Gives null for a default handle, a stale generation or a killed tween. Children of a sequence
// are still found, so callers that must not touch them check Nested() themselves.
Core* TweenManager::Find(TweenId id) {
    if (id.index >= _cores.size()) return nullptr;
    Core* c = _cores[id.index].get();
    return (c->generation == id.generation && !c->killed) ? c : nullptr;
}

const Core* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

void TweenManager::SetTargetOf(TweenId id, std::weak_ptr<const void> target) {
    if (Core* t = Find(id)) {
        t->target = std::move(target);
        // An empty weak_ptr looks expired too, so this flag tells "no target set" from "target
        // destroyed".
        t->hasTarget = true;
    }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (_depth == 0 && _dirty) Compact();
    {
        DepthGuard guard(_depth);
        const std::size_t count = _active.size();  // tweens made during this pass wait for the next
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up by index each time, because a callback may add to _active and move its
            // storage. Compaction waits for the guard to end, so positions below count don't
            // shift.
            Core& t = *_cores[_active[i]];
            if (t.killed || t.Nested() || t.updateType != UpdateType::Normal) continue;
            if (t.OwnerGone()) {
                MarkKilled(t);
                continue;
            }
            Advance(t, t.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
        }
    }
    if (_depth == 0 && _dirty) Compact();
}

void TweenManager::FixedUpdate(float fixedDeltaTime) {
    if (_depth == 0 && _dirty) Compact();
    {
        DepthGuard guard(_depth);
        const std::size_t count = _active.size();
        for (std::size_t i = 0; i < count; ++i) {
            Core& t = *_cores[_active[i]];
            if (t.killed || t.Nested() || t.updateType != UpdateType::Fixed) continue;
            if (t.OwnerGone()) {
                MarkKilled(t);
                continue;
            }
            Advance(t, fixedDeltaTime);
        }
    }
    if (_depth == 0 && _dirty) Compact();
}

void TweenManager::Advance(Core& t, double dt) {
    if (!t.playing) return;
    dt *= double(t.timeScale) * double(_timeScale);
    // Written as a negated test so that NaN becomes 0 as well. Once the delay is over, a step of 0
    // still renders, which starts the tween and runs onUpdate.
    if (!(dt > 0.0)) dt = 0.0;
    if (!t.delayComplete) {
        t.elapsedDelay += dt;
        // The small tolerance absorbs rounding in summed frame times. Time beyond the delay goes
        // into the tween: with a delay of 0.5 and steps reaching 0.6, it starts 0.1 in.
        if (t.elapsedDelay < double(t.delay) * (1.0 - 1e-6)) return;
        dt = std::max(0.0, t.elapsedDelay - double(t.delay));
        t.delayComplete = true;
    }
    Render(t, t.elapsed + dt, true);
}

// Runs at the first render, not at creation, so settings chained after creation are in place and
// the start value is the one of that moment. False means the tween is dead and the caller must
// stop.
bool TweenManager::Startup(Core& t) {
    if (t.startupDone) return true;
    if (t.OwnerGone()) {
        KillSilently(t);
        return false;
    }
    // Set before onStart runs, so a callback that renders this tween again doesn't start it twice.
    t.startupDone = true;
    if (t.isSequence) {
        // Children render in list order, so they must be in order of start; stable sorting keeps
        // items with equal starts in the order they were added.
        std::stable_sort(t.items.begin(), t.items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
        // Children can still get delays or loops after being added, so the length is measured
        // again. It can only grow here.
        double end = t.duration;
        for (const auto& item : t.items)
            if (item.child != NoIndex) end = std::max(end, item.start + _cores[item.child]->FullDuration());
        t.duration = float(end);
    } else if (t.plugin) {
        t.plugin->Startup(t.relative);
    }
    if (t.onStart && !Call(t, t.onStart)) return false;
    return !t.killed;
}

float TweenManager::EasedProgress(const Core& t, float progress) const {
    if (t.curve) {
        // Progress is stretched over the curve's own time span: with keys from 0 to 2, progress
        // 0.25 reads the curve at 0.5.
        const float start = t.curve->StartTime(), end = t.curve->EndTime();
        return t.curve->Evaluate(start + progress * (end - start));
    }
    return Eases::Evaluate(t.ease, progress, t.overshoot, t.period);
}

// Shows the tween at an absolute elapsed time, not counting the delay. False means the tween was
// killed on the way, by a callback or a lost owner, and the caller must not go on with it. Callers
// at the root hold a DepthGuard, so the Core isn't recycled meanwhile.
bool TweenManager::Render(Core& t, double elapsed, bool isRoot) {
    if (!Startup(t)) return false;
    const double d = t.duration;
    const int loops = LoopCount(t);
    bool completes;
    int loop;
    double local;
    if (d <= 0.0) {
        // Nothing to play: the tween jumps to its end, even when set to loop endlessly.
        completes = true;
        loop = loops - 1;
        local = 0.0;
    } else {
        // Frame times are floats: a sum of them may fall a hair short of the exact end.
        const double n = std::floor(elapsed / d + 1e-6);
        // With d = 2 and 3 loops, elapsed 4.5 is loop 2 at 0.5, while elapsed 6 gives n = 3 and is
        // held at the end of loop 2 instead of opening a loop 3.
        if (t.loops >= 0 && n >= double(loops)) {
            completes = true;
            loop = loops - 1;
            local = d;
        } else {
            completes = false;
            loop = n >= double(INT_MAX) ? INT_MAX : int(n);
            // The tolerance may round n up, making the difference slightly negative; the clamp
            // brings it to 0.
            local = std::clamp(elapsed - n * d, 0.0, d);
        }
    }
    t.elapsed = completes ? d * double(loops) : elapsed;

    if (t.isSequence) {
        if (!RenderSequence(t, loop, local)) return false;
    } else if (t.plugin) {
        if (t.OwnerGone()) {
            KillSilently(t);
            return false;
        }
        float progress = d > 0.0 ? float(local / d) : 1.f;
        // Odd loops run back, so a yoyo of two loops ends on its start value.
        if (t.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.f - progress;
        t.plugin->Apply(EasedProgress(t, progress), t.loopType == LoopType::Incremental ? loop : 0);
    }

    if (t.onUpdate && !Call(t, t.onUpdate)) return false;
    const int completedLoops = completes ? loops : loop;
    if (completedLoops > t.completedLoops) {
        t.completedLoops = completedLoops;
        if (t.onStepComplete && !Call(t, t.onStepComplete)) return false;
    }
    if (completes && !t.complete) {
        t.complete = true;
        if (t.onComplete && !Call(t, t.onComplete)) return false;
        // Only a root retires itself; a finished child stays, since its sequence may loop or
        // rewind.
        if (isRoot) {
            if (t.autoKill)
                Kill(t, false);
            else
                t.playing = false;
        }
    }
    return !t.killed;
}

// Maps the loop-local time to a position on the timeline and renders the children there. On an odd
// yoyo loop with d = 2, local 0.5 becomes position 1.5. The ease then bends the position, and the
// clamp cuts off overshoot beyond the timeline.
bool TweenManager::RenderSequence(Core& s, int loop, double local) {
    const double d = s.duration;
    auto position = [&](int l, double x) {
        if (s.loopType == LoopType::Yoyo && l % 2 == 1) x = d - x;
        if (d > 0.0 && (s.curve || s.ease != Ease::Linear))
            x = std::clamp(d * double(EasedProgress(s, float(x / d))), 0.0, d);
        return x;
    };
    if (loop != s.renderedLoop) {
        // Finish the pass under way before the next loop begins.
        const bool backward = s.loopType == LoopType::Yoyo && s.renderedLoop % 2 == 1;
        // Without this, a step that crosses the loop's end would leave out callbacks and final
        // values near it.
        if (!RenderChildren(s, backward ? 0.0 : d)) return false;
        if (s.loopType != LoopType::Yoyo) RewindChildren(s);
        s.renderedLoop = loop;
    }
    return RenderChildren(s, position(loop, local));
}

// Compares with the last position to choose a direction. Forward goes first to last and fires
// callbacks; backward goes last to first, so overlapping children are undone in reverse, and
// re-arms the callbacks it passes.
bool TweenManager::RenderChildren(Core& s, double position) {
    const double previous = s.position;
    s.position = position;
    if (position >= previous) {
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& item = s.items[i];
            if (item.child == NoIndex) {
                if (!item.fired && position >= item.start) {
                    item.fired = true;
                    if (!Call(s, item.callback)) return false;
                }
                continue;
            }
            Core& c = *_cores[item.child];
            double childElapsed = position - item.start - double(c.delay);
            // The child's own delay is part of its slot: placed at 1 with a delay of 0.5, it is
            // untouched until position 1.5. The margin forgives rounding.
            if (position < item.start || childElapsed < -1e-9) continue;
            const double full = double(c.duration) * double(LoopCount(c));
            // A finished child is left alone, so a later child on the same property keeps its value.
            if (c.complete && childElapsed >= full) continue;
            childElapsed = std::clamp(childElapsed, 0.0, full);
            if (!Render(c, childElapsed, false)) return false;
        }
    } else {
        for (std::size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& item = s.items[i];
            if (item.child == NoIndex) {
                if (position < item.start) item.fired = false;
                continue;
            }
            Core& c = *_cores[item.child];
            // A child that never started has no captured start value to go back to.
            if (!c.startupDone) continue;
            const double full = double(c.duration) * double(LoopCount(c));
            const double childElapsed = std::clamp(position - item.start - double(c.delay), 0.0, full);
            if (childElapsed >= c.elapsed && c.complete) continue;
            if (childElapsed < full) c.complete = false;
            if (!Render(c, childElapsed, false)) return false;
        }
    }
    return !s.killed;
}

// Puts started children back on their start values, last to first, so when several drive one
// property the earliest has the final say. startupDone stays set: start values are kept and
// onStart doesn't run again.
void TweenManager::RewindChildren(Core& s) {
    for (std::size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& item = s.items[i];
        if (item.child == NoIndex) {
            item.fired = false;
            continue;
        }
        Core& c = *_cores[item.child];
        c.complete = false;
        c.completedLoops = 0;
        if (!c.startupDone) continue;
        if (c.isSequence) {
            RewindChildren(c);
            c.elapsed = 0.0;
            c.renderedLoop = 0;
        } else if (c.plugin && !c.OwnerGone()) {
            c.elapsed = 0.0;
            c.plugin->Apply(EasedProgress(c, 0.f), 0);
        }
    }
    s.position = 0.0;
}

// Runs a user callback without letting its exception break the update. False tells the caller that
// t is now killed. The guard keeps t's slot from being recycled while the caller still holds it.
bool TweenManager::Call(Core& t, const std::function<void()>& callback) {
    // A copy: the callback may replace or release itself.
    std::function<void()> fn = callback;
    {
        DepthGuard guard(_depth);
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Unhandled error in a tween callback: {}", e.what()));
        } catch (...) {
            Log::Error("Unhandled error in a tween callback: unknown error");
        }
    }
    return !t.killed;
}

// Bumping the generation makes existing handles stale at once, while the slot itself waits for
// Compact. Children die with their sequence.
void TweenManager::MarkKilled(Core& t) {
    if (t.killed) return;
    t.killed = true;
    ++t.generation;
    t.playing = false;
    _dirty = true;
    for (auto& item : t.items)
        if (item.child != NoIndex) MarkKilled(*_cores[item.child]);
}

// Climbs to the outermost sequence, so one child with a destroyed owner ends the whole timeline.
// onKill is not run.
void TweenManager::KillSilently(Core& t) {
    Core* root = &t;
    while (root->Nested()) root = _cores[root->parent].get();
    MarkKilled(*root);
}

void TweenManager::Kill(Core& t, bool complete) {
    if (t.killed || t.Nested()) return;
    if (complete && t.loops >= 0) {
        // An auto-killing tween is already dead after this, with its onKill run by the nested
        // Kill; one with auto-kill off goes on to be killed below.
        Complete(t);
        if (t.killed) return;
    }
    MarkKilled(t);
    if (t.onKill) Call(t, t.onKill);
    if (_depth == 0) Compact();
}

void TweenManager::Complete(Core& t) {
    if (t.killed || t.Nested() || t.loops < 0 || t.complete) return;
    t.delayComplete = true;
    // Render may kill t and still reads it afterwards; the guard delays its release.
    DepthGuard guard(_depth);
    Render(t, double(t.duration) * double(LoopCount(t)), true);
}

void TweenManager::Restart(Core& t, bool includeDelay, bool play) {
    if (t.killed || t.Nested()) return;
    t.elapsed = 0.0;
    t.completedLoops = 0;
    t.complete = false;
    if (includeDelay) {
        t.elapsedDelay = 0.0;
        t.delayComplete = false;
    }
    t.playing = play;
    if (!t.startupDone) return;
    if (t.OwnerGone()) {
        KillSilently(t);
        return;
    }
    if (t.isSequence) {
        RewindChildren(t);
        t.renderedLoop = 0;
    } else if (t.plugin) {
        t.plugin->Apply(EasedProgress(t, 0.f), 0);
    }
}

void TweenManager::Goto(Core& t, double seconds, bool andPlay) {
    if (t.killed || t.Nested()) return;
    const double full =
        t.loops < 0 ? std::numeric_limits<double>::infinity() : double(t.duration) * LoopCount(t);
    seconds = std::clamp(seconds, 0.0, full);
    // Going back replays from the beginning: the children are rewound, then rendered forward to
    // the target, so callbacks up to there fire again.
    if (t.isSequence && t.startupDone && seconds < t.elapsed) {
        RewindChildren(t);
        t.renderedLoop = 0;
    }
    if (seconds < full) t.complete = false;
    t.delayComplete = true;
    // Set before Render, so that reaching the end can still stop the tween.
    t.playing = andPlay;
    DepthGuard guard(_depth);
    Render(t, seconds, true);
}

void TweenManager::AddToSequence(Core& s, TweenId childId, double at, bool prepend, bool join) {
    Core* c = Find(childId);
    if (!c || c == &s || c->Nested()) return;
    // Refuses a tween that already contains s: such a ring of parents would make the recursive
    // walks endless.
    for (Core* a = &s; a; a = a->Nested() ? _cores[a->parent].get() : nullptr)
        if (a == c) return;
    if (s.startupDone) {
        Log::Warning("A tween was added to a sequence that has already started; it runs on its own");
        return;
    }
    c->parent = s.index;
    c->playing = true;
    _dirty = true;  // leaves the root list at the next compaction
    const double full = c->FullDuration();
    // Prepending pushes the existing items later. A joined item reuses lastStart: length 2,
    // lastStart 1 and a child of 3 make the new length 4.
    double start;
    if (prepend) {
        for (auto& item : s.items) item.start += full;
        s.duration = float(double(s.duration) + full);
        start = 0.0;
    } else if (join) {
        start = s.lastStart;
    } else if (at >= 0.0) {
        start = at;
    } else {
        start = s.duration;
    }
    s.items.push_back({start, c->index, {}, false});
    s.lastStart = start;
    s.duration = float(std::max(double(s.duration), start + full));
}

void TweenManager::AddCallback(Core& s, std::function<void()> callback, double at, bool prepend, bool join) {
    if (s.startupDone) {
        Log::Warning("A callback was added to a sequence that has already started; it is ignored");
        return;
    }
    // A negative at means no time was given, so the callback goes to the end. One placed at 3 in a
    // timeline of 2 stretches it to 3, or it would not be reached.
    double start = prepend ? 0.0 : join ? s.lastStart : at >= 0.0 ? at : double(s.duration);
    s.items.push_back({start, NoIndex, std::move(callback), false});
    s.lastStart = start;
    s.duration = float(std::max(double(s.duration), start));
}

// An interval is no item, just extra length. Appending 0.5 to a length of 2 sets lastStart to 2
// and the length to 2.5, so a following Join overlaps the gap and an Append comes after it.
void TweenManager::AddInterval(Core& s, double seconds, bool prepend) {
    if (s.startupDone || !(seconds > 0.0)) return;
    if (prepend) {
        for (auto& item : s.items) item.start += seconds;
        s.lastStart = 0.0;
    } else {
        s.lastStart = s.duration;
    }
    s.duration = float(double(s.duration) + seconds);
}

void TweenManager::KillAll(bool complete) {
    {
        DepthGuard guard(_depth);  // no compaction while the list is walked
        // Tweens that callbacks create during the walk lie beyond count and survive.
        const std::size_t count = _active.size();
        for (std::size_t i = 0; i < count; ++i) {
            Core& t = *_cores[_active[i]];
            if (!t.killed && !t.Nested()) Kill(t, complete);
        }
    }
    if (_depth == 0) Compact();
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (auto index : _active) {
        const Core& t = *_cores[index];
        if (!t.killed && !t.Nested()) ++n;
    }
    return n;
}

void TweenManager::Release(std::uint32_t index) {
    Core& c = *_cores[index];
    for (auto& item : c.items)
        if (item.child != NoIndex) Release(item.child);
    c.items.clear();
    c.plugin.reset();
    c.curve.reset();
    c.onStart = c.onUpdate = c.onStepComplete = c.onComplete = c.onKill = nullptr;
    c.target.reset();
    c.link.reset();
    // parent stays set until the slot is reused, so a child still listed as a root is not released twice
    _free.push_back(index);
}

void TweenManager::Compact() {
    _dirty = false;
    std::erase_if(_active, [&](std::uint32_t index) {
        Core& t = *_cores[index];
        // A nested index just leaves the list; its slot is returned through its root's Release.
        if (t.killed && !t.Nested()) {
            Release(index);
            return true;
        }
        return t.Nested();
    });
}

// Handles.

namespace {
TweenManager& M() {
    return TweenManager::Instance();
}
}  // namespace

template <class D>
D TweenApi<D>::SetEase(Ease ease, float overshootOrAmplitude, float period) const {
    if (Core* t = M().Find(_id)) {
        // Unset is resolved now, so a later change of the default doesn't reach this tween. The
        // curve is dropped because EasedProgress would prefer it.
        t->ease = ease == Ease::Unset ? M().DefaultEase() : ease;
        t->overshoot = overshootOrAmplitude;
        t->period = period;
        t->curve.reset();
    }
    return Self();
}

template <class D>
D TweenApi<D>::SetEase(const AnimationCurve& curve) const {
    if (Core* t = M().Find(_id)) t->curve = std::make_shared<const AnimationCurve>(curve);
    return Self();
}

template <class D>
D TweenApi<D>::SetDelay(float seconds) const {
    if (Core* t = M().Find(_id); t && !t->startupDone)
        t->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return Self();
}

template <class D>
D TweenApi<D>::SetLoops(int loops, LoopType type) const {
    if (Core* t = M().Find(_id); t && !t->startupDone) {
        // Zero becomes one loop, and any negative count means endless.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return Self();
}

template <class D>
D TweenApi<D>::SetRelative(bool relative) const {
    if (Core* t = M().Find(_id); t && !t->startupDone) t->relative = relative;
    return Self();
}

template <class D>
D TweenApi<D>::SetUpdate(UpdateType type, bool ignoreTimeScale) const {
    if (Core* t = M().Find(_id)) {
        t->updateType = type;
        t->ignoreTimeScale = ignoreTimeScale;
    }
    return Self();
}

template <class D>
D TweenApi<D>::SetLink(const Object& owner) const {
    if (Core* t = M().Find(_id)) {
        t->link = owner.LifeToken();
        t->hasLink = true;
    }
    return Self();
}

template <class D>
D TweenApi<D>::SetTarget(const Object& target) const {
    M().SetTargetOf(_id, target.LifeToken());
    return Self();
}

template <class D>
D TweenApi<D>::SetAutoKill(bool autoKill) const {
    if (Core* t = M().Find(_id)) t->autoKill = autoKill;
    return Self();
}

template <class D>
D TweenApi<D>::OnStart(std::function<void()> callback) const {
    if (Core* t = M().Find(_id)) t->onStart = std::move(callback);
    return Self();
}
template <class D>
D TweenApi<D>::OnUpdate(std::function<void()> callback) const {
    if (Core* t = M().Find(_id)) t->onUpdate = std::move(callback);
    return Self();
}
template <class D>
D TweenApi<D>::OnStepComplete(std::function<void()> callback) const {
    if (Core* t = M().Find(_id)) t->onStepComplete = std::move(callback);
    return Self();
}
template <class D>
D TweenApi<D>::OnComplete(std::function<void()> callback) const {
    if (Core* t = M().Find(_id)) t->onComplete = std::move(callback);
    return Self();
}
template <class D>
D TweenApi<D>::OnKill(std::function<void()> callback) const {
    if (Core* t = M().Find(_id)) t->onKill = std::move(callback);
    return Self();
}

template <class D>
void TweenApi<D>::Kill(bool complete) const {
    if (Core* t = M().Find(_id)) M().Kill(*t, complete);
}
template <class D>
void TweenApi<D>::Pause() const {
    if (Core* t = M().Find(_id); t && !t->Nested()) t->playing = false;
}
template <class D>
void TweenApi<D>::Play() const {
    // A completed tween needs Restart or Goto to run again; Play alone leaves it as it is.
    if (Core* t = M().Find(_id); t && !t->Nested() && !t->complete) t->playing = true;
}
template <class D>
void TweenApi<D>::TogglePause() const {
    if (Core* t = M().Find(_id); t && !t->Nested()) {
        if (t->playing)
            t->playing = false;
        else if (!t->complete)
            t->playing = true;
    }
}
template <class D>
void TweenApi<D>::Restart(bool includeDelay) const {
    if (Core* t = M().Find(_id)) M().Restart(*t, includeDelay, true);
}
template <class D>
void TweenApi<D>::Rewind(bool includeDelay) const {
    if (Core* t = M().Find(_id)) M().Restart(*t, includeDelay, false);
}
template <class D>
void TweenApi<D>::Complete() const {
    if (Core* t = M().Find(_id)) M().Complete(*t);
}
template <class D>
void TweenApi<D>::Goto(float seconds, bool andPlay) const {
    if (Core* t = M().Find(_id)) M().Goto(*t, seconds, andPlay);
}

template <class D>
float TweenApi<D>::TimeScale() const {
    const Core* t = M().Find(_id);
    return t ? t->timeScale : 1.f;
}
template <class D>
void TweenApi<D>::SetTimeScale(float value) const {
    if (Core* t = M().Find(_id)) t->timeScale = std::isfinite(value) ? std::max(0.f, value) : 1.f;
}
template <class D>
bool TweenApi<D>::IsActive() const {
    return M().Find(_id) != nullptr;
}
template <class D>
bool TweenApi<D>::IsPlaying() const {
    const Core* t = M().Find(_id);
    return t && t->playing && !t->complete;
}
template <class D>
bool TweenApi<D>::IsComplete() const {
    const Core* t = M().Find(_id);
    return t && t->complete;
}
template <class D>
float TweenApi<D>::Duration(bool includeLoops) const {
    const Core* t = M().Find(_id);
    if (!t) return 0.f;
    if (!includeLoops) return t->duration;
    return t->loops < 0 ? std::numeric_limits<float>::infinity() : t->duration * float(t->loops);
}
template <class D>
float TweenApi<D>::Elapsed(bool includeLoops) const {
    const Core* t = M().Find(_id);
    if (!t) return 0.f;
    if (includeLoops || t->duration <= 0.f) return float(t->elapsed);
    // Elapsed 4.5 with loops of 2 seconds reads 0.5. A finished tween would read 0 from fmod, so
    // its full duration is given.
    return t->complete ? t->duration : float(std::fmod(t->elapsed, double(t->duration)));
}
template <class D>
int TweenApi<D>::CompletedLoops() const {
    const Core* t = M().Find(_id);
    return t ? t->completedLoops : 0;
}

// These match the extern template declarations in Tween.h; a new handle type needs its own line
// here or it won't link.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

Sequence Sequence::Append(Tween tween) const {
    if (Core* s = M().Find(_id)) M().AddToSequence(*s, tween.Id(), -1.0, false, false);
    return *this;
}
Sequence Sequence::Join(Tween tween) const {
    if (Core* s = M().Find(_id)) M().AddToSequence(*s, tween.Id(), -1.0, false, true);
    return *this;
}
Sequence Sequence::Insert(float atSeconds, Tween tween) const {
    // A negative time is raised to 0, since AddToSequence takes a negative value as "append at the
    // end".
    if (Core* s = M().Find(_id)) M().AddToSequence(*s, tween.Id(), std::max(0.f, atSeconds), false, false);
    return *this;
}
Sequence Sequence::Prepend(Tween tween) const {
    if (Core* s = M().Find(_id)) M().AddToSequence(*s, tween.Id(), -1.0, true, false);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (Core* s = M().Find(_id)) M().AddInterval(*s, seconds, false);
    return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
    if (Core* s = M().Find(_id)) M().AddInterval(*s, seconds, true);
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (Core* s = M().Find(_id)) M().AddCallback(*s, std::move(callback), -1.0, false, false);
    return *this;
}
Sequence Sequence::JoinCallback(std::function<void()> callback) const {
    if (Core* s = M().Find(_id)) M().AddCallback(*s, std::move(callback), -1.0, false, true);
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    if (Core* s = M().Find(_id))
        M().AddCallback(*s, std::move(callback), std::max(0.f, atSeconds), false, false);
    return *this;
}
Sequence Sequence::PrependCallback(std::function<void()> callback) const {
    if (Core* s = M().Find(_id)) M().AddCallback(*s, std::move(callback), -1.0, true, false);
    return *this;
}

}  // namespace Engine
