/*
 * Turns two start-up signals into a progress bar: the first starts a slow fill, the second
 * replaces it with a one-second fill that hides the screen at its end. Progress is kept nowhere
 * but in the bar's anchor, from which both fills start. Construct has to run before Awake, which
 * subscribes through the bus.
 */
#include "UI/Layers/LoadingScreen.h"

#include "Common/Signals.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/RectTransform.h"
#include "di/SignalBus.h"
#include "tween/Tweens.h"

namespace UI::Layers {

void LoadingScreen::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void LoadingScreen::Awake() {
    SetFill(_progressBarImageStartAnchorMaxX);
    // Subscribed at wake, before the start-up that fires them is initialised.
    _signalBus->GetStream<Common::Signals::LoadingStarted>()
        .Subscribe([this] { OnLoadingStarted(); })
        .AddTo(*this);
    _signalBus->GetStream<Common::Signals::LoadingComplete>()
        .Subscribe([this] { OnLoadingComplete(); })
        .AddTo(*this);
}

// The end of this fill does not hide the screen; a full bar waits for OnLoadingComplete.
void LoadingScreen::OnLoadingStarted() {
    _progressBarTween = Engine::Tweens::Float(_progressBarImage->AnchorMax().x, 1.f, _progressBarFillDuration,
                                              [this](float value) { SetFill(value); })
                            .SetUpdate(Engine::UpdateType::Fixed)
                            .SetTarget(*_progressBarImage);
}

void LoadingScreen::OnLoadingComplete() {
    // Left alive, the slow fill would go on writing the same anchor as the new one.
    _progressBarTween.Kill();
    // Lasts a second whatever is left to fill: a bar at 0.6 and a bar already at 1 both hide after
    // it.
    _progressBarTween = Engine::Tweens::Float(_progressBarImage->AnchorMax().x, 1.f, 1.f,
                                              [this](float value) { SetFill(value); })
                            .SetTarget(*_progressBarImage)
                            .OnComplete([this] { Hide(); });
}

void LoadingScreen::SetFill(float value) {
    _progressBarImage->SetAnchorMax({value, 1.f});
}

void LoadingScreen::Register(Engine::ComponentRegistry& registry) {
    registry.RegisterDerived<LoadingScreen, UILayer>(
        "LoadingScreen", [](LoadingScreen& c, Engine::FieldReader& r) {
            r.Require("_progressBarImage", c._progressBarImage);
            r.Read("_progressBarFillDuration", c._progressBarFillDuration);
            r.Read("_progressBarImageStartAnchorMaxX", c._progressBarImageStartAnchorMaxX);
        });
}

}  // namespace UI::Layers
