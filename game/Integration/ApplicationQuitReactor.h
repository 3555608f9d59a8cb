#pragma once

#include "core/Component.h"
#include "core/Event.h"

namespace Engine {
class SignalBus;
}

namespace Integration {

// Turns the application's quitting into Signals::Quiting, at most once per run.
class ApplicationQuitReactor final : public Engine::Component {
public:
    void Construct(Engine::SignalBus& signalBus);

    // Registers Quit on the application's quitting, once per process. The engine has no load-time
    // hook for static methods, so the first reactor to wake after the scene has loaded runs it.
    static void RunOnStart();
    // Removes itself from the quitting event, then fires Quiting.
    static void Quit();
    // Forgets the registration and the bus, as a new process would (tests).
    static void Reset();

protected:
    void Awake() override { RunOnStart(); }

private:
    static inline Engine::SignalBus* _signalBus = nullptr;
    static inline bool _registered = false;
    static inline Engine::Connection _quit;
};

}  // namespace Integration
