/*
 * Passes one control's press, release and reset on to a list of animators, so that several parts
 * move together.
 */
#include "UI/ButtonAnimatorGroup.h"

#include "UI/ButtonAnimator.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"

namespace UI {

void ButtonAnimatorGroup::OnPointerDown(const Engine::PointerEventData&) {
    // Null entries are skipped. Each animator plays its own down settings, so the parts can differ
    // in scale and timing.
    for (ButtonAnimator* animator : _buttonAnimators)
        if (animator) animator->Animate(animator->_downAnimationSettings);
}

void ButtonAnimatorGroup::OnPointerUp(const Engine::PointerEventData&) {
    for (ButtonAnimator* animator : _buttonAnimators)
        if (animator) animator->Animate(animator->_upAnimationSettings);
}

void ButtonAnimatorGroup::Reset() {
    // Each part returns to the scale it had when it woke, not to a shared one.
    for (ButtonAnimator* animator : _buttonAnimators)
        if (animator) animator->Reset();
}

void ButtonAnimatorGroup::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ButtonAnimatorGroup>("ButtonAnimatorGroup",
                                           [](ButtonAnimatorGroup& c, Engine::FieldReader& r) {
                                               r.RequireAll("_buttonAnimators", c._buttonAnimators);
                                           });
}

}  // namespace UI
