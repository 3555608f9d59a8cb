#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Handle.h"
#include "core/Math.h"
#include "tween/Tween.h"
#include "tween/TweenManager.h"
#include "tween/TweenPath.h"

namespace Engine {

class Transform;
class RectTransform;

enum class RotateMode {
    Fast,           // to the end rotation by the shortest way
    FastBeyond360,  // Euler angles interpolated as given, so -360 is a full turn
    WorldAxisAdd,   // the angles are added about the world axes
    LocalAxisAdd,   // the angles are added about the object's own axes
};

// The tween vocabulary. Every creator returns a playing tween; chain settings on it:
//   _scaleTween = Tweens::Scale(GetTransform(), 1.f, ShowDuration);
//   Tweens::LocalMoveY(weapon, height, 1.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   Tweens::DelayedCall(1.f, [this] { Enter(); });            // real time by default
//   Tweens::NewSequence().Append(a).Join(b).Insert(0.6f, c).SetLink(GetGameObject());
// A tween on a scene object stops without touching it once the object is destroyed.
namespace Tweens {

template <class T>
concept AlphaTarget = requires(T& t, float a) {
    { t.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept ColorTarget = requires(T& t, const Engine::Color& c) {
    { t.GetColor() } -> std::convertible_to<Engine::Color>;
    t.SetColor(c);
};

// Any value through a getter and a setter. The getter gives the start value at the first update.
template <class T, class Get, class Set>
Tween To(Get getter, Set setter, T endValue, float duration) {
    auto plugin = std::make_unique<TweenDetail::ValuePlugin<T, Get, Set>>(std::move(getter),
                                                                          std::move(setter), endValue);
    return Tween(TweenManager::Instance().CreateTweener(std::move(plugin), duration));
}

// A number from `from` to `to`, each step handed to onValue.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// Runs callback after `delay` seconds; real time unless ignoreTimeScale is false.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
Sequence NewSequence();

Tween Move(Transform& target, const Vector3& to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalRotate(Transform& target, const Vector3& toEulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween Scale(Transform& target, const Vector3& to, float duration);
Tween Scale(Transform& target, float uniform, float duration);
// Through the points, from where the target is when the tween starts, at constant speed.
Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration,
           PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D, int resolution = 10);
// snapping rounds every step to whole units.
Tween AnchorPos(RectTransform& target, const Vector2& to, float duration, bool snapping = false);

namespace Detail {
template <class T>
void TieToTarget(Tween tween, T& target) {
    if constexpr (std::is_base_of_v<Object, T>) tween.SetTarget(target);
}
}  // namespace Detail

// The alpha of a canvas group (Alpha / SetAlpha) or of anything with a colour (GetColor /
// SetColor: images, materials); red, green and blue are left as they are at each step.
// A scene object is the tween's target; otherwise the caller keeps it alive or sets a target.
template <class T>
requires AlphaTarget<T> || ColorTarget<T> Tween Fade(T& target, float toAlpha, float duration) {
    Tween tween;
    if constexpr (AlphaTarget<T>) {
        tween = To<float>([&target] { return float(target.Alpha()); },
                          [&target](float a) { target.SetAlpha(a); }, toAlpha, duration);
    } else {
        tween = To<float>([&target] { return Engine::Color(target.GetColor()).a; },
                          [&target](float a) {
                              Engine::Color c = target.GetColor();
                              c.a = a;
                              target.SetColor(c);
                          },
                          toAlpha, duration);
    }
    Detail::TieToTarget(tween, target);
    return tween;
}

// Through a shared pointer: the tween stops once the last owner lets go.
template <class T>
requires AlphaTarget<T> || ColorTarget<T> Tween Fade(const std::shared_ptr<T>& target, float toAlpha,
                                                     float duration) {
    if (!target) return {};
    Tween tween = Fade(*target, toAlpha, duration);
    TweenManager::Instance().SetTargetOf(tween.Id(), std::weak_ptr<const void>(target));
    return tween;
}

template <class T>
requires ColorTarget<T> Tween ColorTo(T& target, const Engine::Color& to, float duration) {
    Tween tween = To<Engine::Color>([&target] { return Engine::Color(target.GetColor()); },
                                    [&target](const Engine::Color& c) { target.SetColor(c); }, to, duration);
    Detail::TieToTarget(tween, target);
    return tween;
}

template <class T>
requires ColorTarget<T> Tween ColorTo(const std::shared_ptr<T>& target, const Engine::Color& to,
                                      float duration) {
    if (!target) return {};
    Tween tween = ColorTo(*target, to, duration);
    TweenManager::Instance().SetTargetOf(tween.Id(), std::weak_ptr<const void>(target));
    return tween;
}

// The library-wide settings.
inline void SetDefaultEase(Ease ease) {
    TweenManager::Instance().SetDefaultEase(ease);
}
inline float TimeScale() {
    return TweenManager::Instance().TimeScale();
}
inline void SetTimeScale(float value) {
    TweenManager::Instance().SetTimeScale(value);
}
inline void KillAll(bool complete = false) {
    TweenManager::Instance().KillAll(complete);
}

}  // namespace Tweens
}  // namespace Engine
