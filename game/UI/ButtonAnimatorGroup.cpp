#include "UI/ButtonAnimatorGroup.h"

#include "UI/ButtonAnimator.h"

namespace UI {

void ButtonAnimatorGroup::OnPointerDown(const Engine::PointerEventData&) {
    for (ButtonAnimator* animator : _buttonAnimators)
        if (animator) animator->Animate(animator->_downAnimationSettings);
}

void ButtonAnimatorGroup::OnPointerUp(const Engine::PointerEventData&) {
    for (ButtonAnimator* animator : _buttonAnimators)
        if (animator) animator->Animate(animator->_upAnimationSettings);
}

void ButtonAnimatorGroup::Reset() {
    for (ButtonAnimator* animator : _buttonAnimators)
        if (animator) animator->Reset();
}

}  // namespace UI
