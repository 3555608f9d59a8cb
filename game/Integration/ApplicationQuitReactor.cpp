/*
 * Reports the application's quitting on the signal bus through static state, so no particular
 * component has to survive until then. Construct supplies the bus, and RunOnStart hooks the event.
 */
#include "Integration/ApplicationQuitReactor.h"

#include "Common/Signals.h"
#include "core/Application.h"
#include "core/Log.h"
#include "di/SignalBus.h"

namespace Integration {

void ApplicationQuitReactor::Construct(Engine::SignalBus& signalBus) {
    _signalBus = &signalBus;
}

void ApplicationQuitReactor::RunOnStart() {
    if (_registered) return;
    _registered = true;
    _quit = Engine::Application::Quitting.Add(&ApplicationQuitReactor::Quit);
}

void ApplicationQuitReactor::Reset() {
    _quit.Disconnect();
    _registered = false;
    _signalBus = nullptr;
}

void ApplicationQuitReactor::Quit() {
    // The registered flag stays set, so a reactor waking later does not hook the event again; only
    // Reset allows that.
    _quit.Disconnect();
    if (!_signalBus) {
        Engine::Log::Error(
            "ApplicationQuitReactor: the quit is not reported, the reactor was never constructed");
        return;
    }
    _signalBus->Fire<Common::Signals::Quiting>();
}

}  // namespace Integration
