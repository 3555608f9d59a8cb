#pragma once

#include "core/Component.h"
#include "core/Event.h"

namespace Engine {
class SignalBus;
}

namespace Integration {

// Turns the application going to the background and coming back into Signals::Paused.
class ApplicationPauseReactor final : public Engine::Component {
public:
    void Construct(Engine::SignalBus& signalBus);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplicationPause(bool pauseStatus);

    // Shared by every instance, and kept for the life of the process.
    static inline Engine::SignalBus* _signalBus = nullptr;
    Engine::Connection _pause;
};

}  // namespace Integration
