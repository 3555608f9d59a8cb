/*
 * Fills the state table inherited from StateMachine, so that a state can be found by its type.
 */
#include "States/GameStateMachine.h"

#include "States/LostState.h"
#include "States/MenuState.h"
#include "States/PausedState.h"
#include "States/PlayingState.h"
#include "States/WinState.h"

namespace States {

GameStateMachine::GameStateMachine(MenuState& menuState, PlayingState& playingState, PausedState& pausedState,
                                   WinState& winState, LostState& lostState) {
    // Stores plain addresses, so the states must outlive the machine.
    States[typeid(MenuState)] = &menuState;
    States[typeid(PlayingState)] = &playingState;
    States[typeid(PausedState)] = &pausedState;
    States[typeid(WinState)] = &winState;
    States[typeid(LostState)] = &lostState;
}

}  // namespace States
