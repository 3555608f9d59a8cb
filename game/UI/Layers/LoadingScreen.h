#pragma once

#include "UI/Layers/UILayer.h"
#include "tween/Tween.h"

namespace Engine {
class ComponentRegistry;
class RectTransform;
class SignalBus;
}  // namespace Engine

namespace UI::Layers {

// Covers the game during start-up and fills its bar meanwhile; it hides itself once the start-up
// has finished and the bar is full.
class LoadingScreen final : public UILayer {
public:
    void Construct(Engine::SignalBus& signalBus);

protected:
    void Awake() override;

public:
    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void OnLoadingStarted();
    void OnLoadingComplete();
    void SetFill(float value);

    // The x of its upper anchor is the filled fraction of the bar's parent.
    Engine::RectTransform* _progressBarImage = nullptr;
    float _progressBarFillDuration = 3.f;
    float _progressBarImageStartAnchorMaxX = 0.15f;

    Engine::Tween _progressBarTween;
    Engine::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Layers
