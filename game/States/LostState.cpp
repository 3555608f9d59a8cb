/*
 * Handles a lost level: shows the game-over menu and waits for the player to continue or restart.
 * Enter subscribes to both commands and Exit drops them, so they are answered only while this
 * state is active.
 */
#include "States/LostState.h"

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/LevelGenerator.h"
#include "States/GameStateMachine.h"
#include "States/MenuState.h"
#include "States/PlayingState.h"
#include "UI/Layers/GameOverMenu.h"
#include "di/Container.h"
#include "di/SignalBus.h"

namespace States {

LostState::LostState(UI::Layers::GameOverMenu& gameOverMenu, Gameplay::LevelGenerator& levelGenerator,
                     Gameplay::GameplayReactor& gameplayReactor, Engine::SignalBus& signalBus,
                     Engine::Lazy<GameStateMachine> gameStateMachine, Common::PlayerProfile& playerProfile)
    : _gameOverMenu(gameOverMenu),
      _levelGenerator(levelGenerator),
      _gameplayReactor(gameplayReactor),
      _signalBus(signalBus),
      _gameStateMachine(gameStateMachine),
      _playerProfile(playerProfile) {}

void LostState::Enter() {
    // MenuState passes this flag on when it asks for ads.
    _playerProfile.SetAnyLevelPlayedInSession(true);
    _signalBus.GetStream<Common::Commands::Continue>()
        .Subscribe([this] {
            _signalBus.Fire<Common::Signals::Continuing>();
            // Prepares the gameplay before PlayingState is entered again.
            _gameplayReactor.SetupContinue();
            _gameStateMachine->Enter<PlayingState>();
        })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Commands::Restart>()
        .Subscribe([this] {
            _signalBus.Fire<Common::Signals::Restarting>();
            // Rebuilds the level first, because MenuState::Enter shows its number and goal.
            _levelGenerator.GenerateCurrentLevel();
            _gameStateMachine->Enter<MenuState>();
        })
        .AddTo(_compositeDisposable);
    _gameOverMenu.Show(_levelGenerator.LevelNumber());
}

void LostState::Exit() {
    // Clear, not Dispose: the collection must accept new subscriptions at the next Enter.
    _compositeDisposable.Clear();
    _gameOverMenu.Hide();
}

void LostState::Dispose() {
    // Final: subscriptions added later are disposed at once.
    _compositeDisposable.Dispose();
}

}  // namespace States
