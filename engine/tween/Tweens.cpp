/*
 * Builds the ready-made tweens: a creator wraps a getter and a setter in a plugin, hands it to the
 * shared TweenManager and returns a handle for chaining settings. The two plugins defined here
 * work in two phases: Startup reads the current value and fixes the start and the change, then
 * Apply turns an eased progress into a value and writes it. The transform creators go through Make
 * or Value, which also set the target; Float, DelayedCall and NewSequence set none.
 */
#include "tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "core/RectTransform.h"
#include "core/Transform.h"

namespace Engine::Tweens {
namespace {

using TweenDetail::Plugin;

// Startup reduces the mode to an axis and angle (Fast) or an Euler change (the others). Apply
// scales that and builds from the stored start, not from the last step, so rounding errors do not
// pile up.
template <class Get, class Set>
class RotatePlugin final : public Plugin {
public:
    RotatePlugin(Get get, Set set, RotateMode mode, const Vector3& endEuler)
        : _get(std::move(get)), _set(std::move(set)), _mode(mode), _endEuler(endEuler) {}
    RotatePlugin(Get get, Set set, const Quaternion& end)
        : _get(std::move(get)),
          _set(std::move(set)),
          _mode(RotateMode::Fast),
          _endQuaternion(end),
          _hasQuaternion(true) {}

    // Reads the rotation here rather than in the constructor, so a tween that begins late starts
    // from where the object is by then.
    void Startup(bool relative) override {
        _start = _get();
        switch (_mode) {
            case RotateMode::Fast: {
                Quaternion end = _hasQuaternion ? _endQuaternion
                                 : relative     ? Math::Euler(Math::EulerAngles(_start) + _endEuler)
                                                : Math::Euler(_endEuler);
                // The turn still to make: delta * _start gives end.
                Quaternion delta = glm::normalize(end * glm::conjugate(_start));
                // Negating all four parts keeps the same rotation. A turn of 270 degrees can give
                // w = cos(135) = -0.71; flipped to 0.71 it is 90 degrees the other way.
                if (delta.w < 0.f) delta = -delta;  // the shortest way round
                // Rounding can push w just past 1, where acos returns NaN.
                const float w = std::clamp(delta.w, -1.f, 1.f);
                // w is the cosine of half the angle: 0.7071 gives 45 degrees, so a turn of 90,
                // kept in radians.
                _angle = 2.f * std::acos(w);
                const float s = std::sqrt(std::max(0.f, 1.f - w * w));
                // With almost no turn, dividing by s would blow up. The angle is then near 0, so
                // any unit axis will do.
                _axis = s < 1e-6f ? Vector3(1, 0, 0) : Vector3(delta.x, delta.y, delta.z) / s;
                break;
            }
            case RotateMode::FastBeyond360:
                _startEuler = Math::EulerAngles(_start);
                // From y = 30 to an end of -360 the change is -390 when absolute and -360 when
                // relative, so the latter ends at -330.
                _change = relative ? _endEuler : _endEuler - _startEuler;
                break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                _change = _endEuler;
                break;
        }
    }

    void Apply(float eased, int extraLoops) override {
        // Each extra loop adds one whole change: eased 0.5 with 2 extra loops gives k = 2.5, so a
        // 90 degree turn stands at 225.
        const float k = eased + float(extraLoops);
        switch (_mode) {
            case RotateMode::Fast:
                _set(glm::angleAxis(_angle * k, _axis) * _start);
                break;
            case RotateMode::FastBeyond360:
                _set(Math::Euler(_startEuler + _change * k));
                break;
            case RotateMode::WorldAxisAdd:
                // On the left, the added turn is applied after the start rotation, about the fixed
                // axes of the space the rotation is given in.
                _set(Math::Euler(_change * k) * _start);
                break;
            case RotateMode::LocalAxisAdd:
                // On the right, it is applied before the start rotation, so about the object's own
                // axes.
                _set(_start * Math::Euler(_change * k));
                break;
        }
    }

private:
    Get _get;
    Set _set;
    RotateMode _mode;
    Vector3 _endEuler{0.f};
    Quaternion _endQuaternion{1, 0, 0, 0};
    bool _hasQuaternion = false;
    Quaternion _start{1, 0, 0, 0};
    Vector3 _startEuler{0.f};
    Vector3 _change{0.f};
    Vector3 _axis{1, 0, 0};
    float _angle = 0.f;
};

template <class Get, class Set>
class PathPlugin final : public Plugin {
public:
    PathPlugin(Get get, Set set, std::vector<Vector3> waypoints, PathType type, int resolution)
        : _get(std::move(get)),
          _set(std::move(set)),
          _waypoints(std::move(waypoints)),
          _type(type),
          _resolution(resolution) {}

    // Relative waypoints are offsets from the start, not from each other: start x = 1 with offsets
    // 2 and 3 gives the points 1, 3 and 4. _waypoints stays unchanged, so a second Startup would
    // build from the same offsets.
    void Startup(bool relative) override {
        const Vector3 start = _get();
        std::vector<Vector3> points;
        points.reserve(_waypoints.size() + 1);
        points.push_back(start);
        for (const auto& w : _waypoints) points.push_back(relative ? start + w : w);
        _path = TweenPath(std::move(points), _type, _resolution);
    }
    void Apply(float eased, int) override { _set(_path.PointAt(eased)); }

private:
    Get _get;
    Set _set;
    std::vector<Vector3> _waypoints;
    PathType _type;
    int _resolution;
    TweenPath _path;
};

Tween Make(std::unique_ptr<Plugin> plugin, float duration, Transform& target) {
    Tween tween(TweenManager::Instance().CreateTweener(std::move(plugin), duration));
    return tween.SetTarget(target);
}

// The accessors hold the transform by reference, so setting it as target matters: that ties the
// tween's life to the object's.
template <class T, class Get, class Set>
Tween Value(Transform& target, Get get, Set set, T to, float duration) {
    return To<T>(std::move(get), std::move(set), to, duration).SetTarget(target);
}

// One coordinate of a vector property; the others are left as they are at each step.
template <auto Get, auto Set>
Tween Axis(Transform& t, float Vector3::*axis, float to, float duration) {
    return Value<float>(
        t, [&t, axis] { return (t.*Get)().*axis; },
        [&t, axis](float v) {
            Vector3 value = (t.*Get)();
            value.*axis = v;
            (t.*Set)(value);
        },
        to, duration);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
float Snap(float v) {
    return std::round(v);
}

}  // namespace

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // There is no object to read a start from; `from` is passed to the plugin beside this getter.
    auto get = [] { return 0.f; };
    auto set = [fn = std::move(onValue)](float v) {
        if (fn) fn(v);
    };
    auto plugin = std::make_unique<TweenDetail::ValuePlugin<float, decltype(get), decltype(set)>>(
        get, std::move(set), from, to);
    return Tween(TweenManager::Instance().CreateTweener(std::move(plugin), duration));
}

// A tween with no plugin, so nothing is animated and its duration is the delay. No target is set,
// so whatever the callback captures must outlive it unless the caller ties or kills the tween.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    Tween tween(TweenManager::Instance().CreateTweener(nullptr, delay));
    // The step end, not the completion, so OnComplete stays free for the caller.
    return tween.SetEase(Ease::Linear).OnStepComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
}

Sequence NewSequence() {
    return Sequence(TweenManager::Instance().CreateSequence());
}

// Writes all three coordinates at each step, so other movement of the object meanwhile is
// overwritten; MoveY leaves x and z free.
Tween Move(Transform& t, const Vector3& to, float duration) {
    return Value<Vector3>(
        t, [&t] { return t.Position(); }, [&t](const Vector3& v) { t.SetPosition(v); }, to, duration);
}

// Single-axis moves write only their axis, reading the others at each step, so a parent may move
// the object sideways meanwhile.
Tween MoveY(Transform& t, float to, float duration) {
    return Axis<&Transform::Position, &Transform::SetPosition>(t, &Vector3::y, to, duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
    return Axis<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, &Vector3::x, to, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return Axis<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, &Vector3::y, to, duration);
}
Tween LocalRotate(Transform& t, const Vector3& to, float duration, RotateMode mode) {
    auto get = [&t] { return t.LocalRotation(); };
    auto set = [&t](const Quaternion& q) { t.SetLocalRotation(q); };
    return Make(std::make_unique<RotatePlugin<decltype(get), decltype(set)>>(get, set, mode, to), duration,
                t);
}
Tween Scale(Transform& t, const Vector3& to, float duration) {
    return Value<Vector3>(
        t, [&t] { return t.LocalScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); }, to, duration);
}
Tween Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vector3(uniform), duration);
}
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode,
           int resolution) {
    auto get = [&t] { return t.Position(); };
    auto set = [&t](const Vector3& v) { t.SetPosition(v); };
    return Make(std::make_unique<PathPlugin<decltype(get), decltype(set)>>(get, set, std::move(waypoints),
                                                                           type, resolution),
                duration, t);
}
Tween AnchorPos(RectTransform& t, const Vector2& to, float duration, bool snapping) {
    return Value<Vector2>(
        t, [&t] { return t.AnchoredPosition(); },
        [&t, snapping](const Vector2& v) {
            // Only the written value is rounded, so 10.4 is written as 10 and 10.5 as 11.
            t.SetAnchoredPosition(snapping ? Vector2(Snap(v.x), Snap(v.y)) : v);
        },
        to, duration);
}
}  // namespace Engine::Tweens
