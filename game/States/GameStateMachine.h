/*
 * Declares the state machine with the game's five states, which the container injects.
 */
#pragma once

#include "States/StateMachine.h"
#include "di/Interfaces.h"

namespace States {

class MenuState;
class PlayingState;
class PausedState;
class WinState;
class LostState;

class GameStateMachine final : public StateMachine {
public:
    using Inject = Engine::Deps<MenuState&, PlayingState&, PausedState&, WinState&, LostState&>;

    // Takes the states as references, so none can be missing.
    GameStateMachine(MenuState& menuState, PlayingState& playingState, PausedState& pausedState,
                     WinState& winState, LostState& lostState);
};

}  // namespace States
