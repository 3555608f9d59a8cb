/*
 * Declares the state held while the game waits for a resume command; it keeps no game data, just
 * its links to the machine and the bus.
 */
#pragma once

#include "States/IState.h"
#include "di/Interfaces.h"
#include "di/Lazy.h"

namespace Engine {
class SignalBus;
}

namespace States {

class GameStateMachine;

class PausedState final : public IState {
public:
    using Interfaces = Engine::InterfaceList<IState>;
    using Inject = Engine::Deps<Engine::Lazy<GameStateMachine>, Engine::SignalBus&>;

    PausedState(Engine::Lazy<GameStateMachine> gameStateMachine, Engine::SignalBus& signalBus);

    void Enter() override;
    void Exit() override;

private:
    void Resume();

    // First dereferenced in Resume, not in the constructor.
    const Engine::Lazy<GameStateMachine> _gameStateMachine;
    Engine::SignalBus& _signalBus;
};

}  // namespace States
