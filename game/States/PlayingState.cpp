/*
 * Runs a level while it is being played. Enter subscribes to commands and gameplay signals, fills
 * the HUD from the level's goals and the reactor's counts, then either starts play or, if a goal
 * is already met, heads for the result. A win or loss goes through SwitchStateDelayed, which stops
 * listening before it waits, while a pause switches at once. Exit undoes what Enter set up, so the
 * state can be entered again and again.
 */
#include "States/PlayingState.h"

#include "Base/AdsManagement/AdsManager.h"
#include "Base/AdsManagement/GameState.h"
#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Common/Saturating.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/Signals.h"
#include "States/GameStateMachine.h"
#include "States/LostState.h"
#include "States/PausedState.h"
#include "States/WinState.h"
#include "UI/Layers/Hud.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "tween/Tweens.h"

namespace States {

PlayingState::PlayingState(Gameplay::LevelGenerator& levelGenerator,
                           Gameplay::GameplayReactor& gameplayReactor, UI::Layers::Hud& hud,
                           Engine::Lazy<GameStateMachine> gameStateMachine, Engine::SignalBus& signalBus,
                           AdsManagement::AdsManager& adsManager, Common::PlayerProfile& playerProfile)
    : _levelGenerator(levelGenerator),
      _gameplayReactor(gameplayReactor),
      _hud(hud),
      _gameStateMachine(gameStateMachine),
      _signalBus(signalBus),
      _adsManager(adsManager),
      _playerProfile(playerProfile) {}

void PlayingState::Enter() {
    _playerProfile.SetStartedLevelsCount(Common::SaturatingIncrement(_playerProfile.StartedLevelsCount()));
    _adsManager.TryShowAdsOnGameStateChange(AdsManagement::GameState::Play,
                                            _playerProfile.AnyLevelPlayedInSession());

    auto& d = _compositeDisposable;
    _signalBus.GetStream<Common::Commands::Pause>()
        .Subscribe([this] { _gameStateMachine->Enter<PausedState>(); })
        .AddTo(d);
    _signalBus.GetStream<Gameplay::Signals::Lost>()
        .Subscribe([this] { SwitchStateDelayed<LostState>(); })
        .AddTo(d);
    _signalBus.GetStream<Gameplay::Signals::Win>()
        .Subscribe([this] { SwitchStateDelayed<WinState>(); })
        .AddTo(d);
    _signalBus.GetStream<Common::Commands::Attack>()
        .Subscribe([this] { _gameplayReactor.Attack(); })
        .AddTo(d);
    _signalBus.GetStream<Gameplay::Signals::Hit>()
        .Subscribe([this] { _hud.IncreaseHitCountIndicator(); })
        .AddTo(d);
    _signalBus.GetStream<Gameplay::Signals::Miss>().Subscribe([this] { _hud.ShowLostLife(); }).AddTo(d);

    // The current counts go in beside the goals, because a return from pause continues a level
    // that may already have hits and misses.
    _hud.ResetIndicators(_levelGenerator.HitCountGoal(), _levelGenerator.MissCountGoal(),
                         _gameplayReactor.HitCount(), _gameplayReactor.MissCount());
    _hud.Show(_levelGenerator.LevelGoalDescription());

    // A strike that was still dropping when the settings popup opened may have decided the level
    // while nobody listened: go on to its result instead of waiting at the goal for ever.
    if (_gameplayReactor.HitCount() >= _levelGenerator.HitCountGoal()) {
        SwitchStateDelayed<WinState>();
        return;
    }
    // Tested after the win, so a level that meets both goals counts as won. With a miss goal of 3,
    // a third miss ends the level and a second does not.
    if (_gameplayReactor.MissCount() >= _levelGenerator.MissCountGoal()) {
        SwitchStateDelayed<LostState>();
        return;
    }
    // Reached only when both counts are below their goals; the returns above keep a decided level
    // from starting again.
    _gameplayReactor.Play();
}

template <class TState>
void PlayingState::SwitchStateDelayed() {
    // Clearing first means that a pause, an attack or a second result during the delay no longer
    // reaches this state.
    _compositeDisposable.Clear();
    // Keeps at most one switch pending, since the handle is about to be overwritten.
    _nextStateSwitchTween.Kill();
    _nextStateSwitchTween = Engine::Tweens::DelayedCall(
        NextStateSwitchDelay, [this] { _gameStateMachine->Enter<TState>(); }, true);
}

void PlayingState::Exit() {
    // Cleared rather than disposed, because the next Enter fills the same container again.
    _compositeDisposable.Clear();
    // Without this, a delayed switch still pending would move the machine on after another state
    // had taken over.
    _nextStateSwitchTween.Kill();
    _hud.Hide();
}

void PlayingState::Dispose() {
    _compositeDisposable.Dispose();
}

}  // namespace States
