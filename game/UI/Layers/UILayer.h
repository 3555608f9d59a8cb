#pragma once

#include "core/Component.h"
#include "core/Event.h"
#include "tween/Tween.h"

namespace Engine {
class ComponentRegistry;
class CanvasGroup;
}  // namespace Engine

namespace UI {
class ScreenComponents;
}

namespace UI::Layers {

// Base of every screen, popup and screen part: it comes into view by shrinking into place while it
// fades in and leaves by growing while it fades out. A hidden layer stays active in the scene,
// transparent and ignoring input.
class UILayer : public Engine::Component {
public:
    static constexpr float ShowDuration = 0.25f;
    static constexpr float HideDuration = 0.15f;
    static constexpr float AnimationScale = 1.15f;

    virtual void Hide();
    virtual void Show();

protected:
    UILayer() = default;

    Engine::Event<> Hidden;
    Engine::Event<> Showed;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void CompleteShowing();
    void CompleteHiding();
    void RememberAlpha();
    void EnableInteractivity(bool value);
    void SetAlpha(float value);

    Engine::CanvasGroup* _canvasGroup = nullptr;
    float _alpha = 0.f;
    Engine::Tween _alphaTween;
    Engine::Tween _scaleTween;
};

}  // namespace UI::Layers
