#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Math.h"
#include "gui/EventInterfaces.h"
#include "tween/AnimationCurve.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace Engine {
class ComponentRegistry;
}  // namespace Engine

namespace UI {

// The press animation of a control: a scale tween towards the down look on press and the up look
// on release, in real time so it also plays while the game is stopped.
class ButtonAnimator final : public Engine::Component,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
public:
    struct AnimationSettings {
        Engine::Vector3 Scale{1.f, 1.f, 1.f};
        float Duration = 1.f;
        // Unset: the curve gives the ease.
        Engine::Ease Ease = Engine::Ease::Linear;
        std::shared_ptr<const Engine::AnimationCurve> Curve;
    };

    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

    // Back to the wake-up scale at once.
    void Reset();

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    friend class ButtonAnimatorGroup;

    void Animate(const AnimationSettings& settings);

    AnimationSettings _downAnimationSettings;
    AnimationSettings _upAnimationSettings;
    AnimationSettings _defaultStateAnimationSettings;
    Engine::Tween _tweener;
};

}  // namespace UI
