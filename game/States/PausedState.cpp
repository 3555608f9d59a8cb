/*
 * Listens for the resume command from Enter until Exit and answers it by switching the machine
 * back to PlayingState.
 */
#include "States/PausedState.h"

#include "Common/Commands.h"
#include "States/GameStateMachine.h"
#include "States/PlayingState.h"
#include "di/Container.h"
#include "di/SignalBus.h"

namespace States {

PausedState::PausedState(Engine::Lazy<GameStateMachine> gameStateMachine, Engine::SignalBus& signalBus)
    : _gameStateMachine(gameStateMachine), _signalBus(signalBus) {}

void PausedState::Enter() {
    _signalBus.Subscribe<Common::Commands::Resume>(this, &PausedState::Resume);
}

void PausedState::Resume() {
    _gameStateMachine->Enter<PlayingState>();
}

void PausedState::Exit() {
    // Must name the same object and method as Enter did, or the next pause would add a second
    // subscription.
    _signalBus.Unsubscribe<Common::Commands::Resume>(this, &PausedState::Resume);
}

}  // namespace States
