/*
 * Scales a control when it is pressed and released. Both events go through Animate, which replaces
 * the running tween, and Reset returns to the scale recorded in Awake.
 */
#include "UI/ButtonAnimator.h"

#include "UI/ButtonAnimatorGroup.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "tween/TweenFields.h"
#include "tween/Tweens.h"

namespace UI {

void ButtonAnimator::Awake() {
    // Reset reads just the scale from this, so it must be taken before any animation has changed
    // the transform.
    _defaultStateAnimationSettings =
        AnimationSettings{GetTransform().LocalScale(), 0.f, Engine::Ease::Linear, nullptr};
}

void ButtonAnimator::OnPointerDown(const Engine::PointerEventData&) {
    Animate(_downAnimationSettings);
}

void ButtonAnimator::OnPointerUp(const Engine::PointerEventData&) {
    Animate(_upAnimationSettings);
}

void ButtonAnimator::Animate(const AnimationSettings& settings) {
    // Two live tweens would fight over the same scale; a release during the press animation
    // carries on from the scale reached so far.
    _tweener.Kill();
    Engine::Tween tween =
        Engine::Tweens::Scale(GetTransform(), settings.Scale, settings.Duration).SetLink(GetGameObject());
    // The curve counts only when the ease is Unset: with Linear and a curve both given, the curve
    // is ignored.
    if (settings.Ease == Engine::Ease::Unset && settings.Curve)
        tween.SetEase(*settings.Curve);
    else
        tween.SetEase(settings.Ease);
    tween.SetUpdate(true);
    tween.Play();
    _tweener = tween;
}

void ButtonAnimator::Reset() {
    // A press animation left running would go on writing the scale after the reset.
    _tweener.Kill();
    _tweener = Engine::Tweens::Scale(GetTransform(), _defaultStateAnimationSettings.Scale, 0.f)
                   .SetLink(GetGameObject());
}

void ButtonAnimator::Register(Engine::ComponentRegistry& registry) {
    Engine::Tweens::RegisterFieldTypes();
    Engine::FieldReader::RegisterStruct<AnimationSettings>([](AnimationSettings& s, Engine::FieldReader& r) {
        r.Read("Scale", s.Scale);
        r.Read("Duration", s.Duration);
        r.Read("Ease", s.Ease);
        Engine::Tweens::ReadCurve(r, "Curve", s.Curve);
    });
    registry.Register<ButtonAnimator>("ButtonAnimator", [](ButtonAnimator& c, Engine::FieldReader& r) {
        r.Read("_downAnimationSettings", c._downAnimationSettings);
        r.Read("_upAnimationSettings", c._upAnimationSettings);
    });
}

}  // namespace UI
