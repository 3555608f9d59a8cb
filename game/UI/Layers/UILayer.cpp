/*
 * Runs a layer's entrance and exit as two tweens side by side, one for scale and one for alpha.
 * Only the alpha tween carries a completion callback, so it decides when Showed or Hidden is
 * raised and when input comes back.
 */
#include "UI/Layers/UILayer.h"

#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/Transform.h"
#include "gui/CanvasGroup.h"
#include "tween/Tweens.h"

namespace UI::Layers {

using Engine::Tweens::Float;
using Engine::Tweens::Scale;

void UILayer::Show() {
    _scaleTween.Kill();
    // A zero-length tween sets the scale to 1.15 first, so that the next one shrinks the layer
    // from there to 1.
    Scale(GetTransform(), AnimationScale, 0.f);
    _scaleTween = Scale(GetTransform(), 1.f, ShowDuration);

    // Killed without completing: an interrupted hide never raises Hidden.
    _alphaTween.Kill();
    _alphaTween = Float(_alpha, 1.f, ShowDuration, [this](float value) { SetAlpha(value); })
                      .SetTarget(*this)
                      .OnComplete([this] { CompleteShowing(); });
}

void UILayer::Hide() {
    // Input goes off before the fade starts, so a layer on its way out cannot be pressed.
    EnableInteractivity(false);

    _scaleTween.Kill();
    Scale(GetTransform(), 1.f, 0.f);
    _scaleTween = Scale(GetTransform(), AnimationScale, HideDuration);

    // Killing a running fade-in also drops its CompleteShowing, which would turn input on again.
    _alphaTween.Kill();
    _alphaTween = Float(_alpha, 0.f, HideDuration, [this](float value) { SetAlpha(value); })
                      .SetTarget(*this)
                      .OnComplete([this] { CompleteHiding(); });
}

void UILayer::CompleteShowing() {
    RememberAlpha();
    Showed.Invoke();
    // Only now: a Showed handler may still be setting the screen up.
    EnableInteractivity(true);
}

void UILayer::CompleteHiding() {
    RememberAlpha();
    Hidden.Invoke();
}

// Reached only from the two completion methods, so _alpha keeps its value while a fade is running.
void UILayer::RememberAlpha() {
    if (_canvasGroup) _alpha = _canvasGroup->Alpha();
}

void UILayer::EnableInteractivity(bool value) {
    if (!_canvasGroup) return;
    _canvasGroup->SetInteractable(value);
    _canvasGroup->SetBlocksRaycasts(value);
}

void UILayer::SetAlpha(float value) {
    if (_canvasGroup) _canvasGroup->SetAlpha(value);
}

void UILayer::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterBase<UILayer>(
        [](UILayer& layer, Engine::FieldReader& r) { r.Require("_canvasGroup", layer._canvasGroup); });
}

}  // namespace UI::Layers
