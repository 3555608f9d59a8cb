/*
 * Forwards the application's pause changes to the signal bus while the component is enabled.
 * Construct has to supply the bus first; until then a change is logged as an error and dropped.
 */
#include "Integration/ApplicationPauseReactor.h"

#include "Common/Signals.h"
#include "core/Application.h"
#include "core/Log.h"
#include "di/SignalBus.h"

namespace Integration {

void ApplicationPauseReactor::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void ApplicationPauseReactor::OnEnable() {
    _pause = Engine::Application::PauseChanged.Add([this](bool paused) { OnApplicationPause(paused); });
}

void ApplicationPauseReactor::OnDisable() {
    // The callback captures this component, so it must not stay connected once the component is
    // disabled.
    _pause.Disconnect();
}

void ApplicationPauseReactor::OnApplicationPause(bool pauseStatus) {
    if (!_signalBus) {
        Engine::Log::Error(
            "ApplicationPauseReactor: the pause is not reported, the reactor was never constructed");
        return;
    }
    _signalBus->Fire(Common::Signals::Paused(pauseStatus));
}

}  // namespace Integration
