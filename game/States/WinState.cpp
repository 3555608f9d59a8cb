/*
 * Handles a won level. Enter records the win, offers an ad, then adds the level's skin progress
 * and either shows the unlocking menu or goes straight on to MenuState. While the unlocking menu
 * is up, an escape command leads to MenuState and a newly owned skin opens its own menu. Exit
 * prepares the next level and hides both menus.
 */
#include "States/WinState.h"

#include "Base/AdsManagement/AdsManager.h"
#include "Base/AdsManagement/GameState.h"
#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Gameplay/LevelGenerator.h"
#include "Skins/Signals.h"
#include "Skins/SkinUnlocker.h"
#include "States/GameStateMachine.h"
#include "States/MenuState.h"
#include "UI/Layers/SkinOwnedMenu.h"
#include "UI/Layers/SkinUnlockingMenu.h"
#include "di/Container.h"
#include "di/SignalBus.h"

namespace States {

WinState::WinState(UI::Layers::SkinUnlockingMenu& skinUnlockingMenu, UI::Layers::SkinOwnedMenu& skinOwnedMenu,
                   Gameplay::LevelGenerator& levelGenerator, Skins::SkinUnlocker& skinUnlocker,
                   Engine::SignalBus& signalBus, Engine::Lazy<GameStateMachine> gameStateMachine,
                   AdsManagement::AdsManager& adsManager, Common::PlayerProfile& playerProfile)
    : _skinUnlockingMenu(skinUnlockingMenu),
      _skinOwnedMenu(skinOwnedMenu),
      _levelGenerator(levelGenerator),
      _skinUnlocker(skinUnlocker),
      _signalBus(signalBus),
      _gameStateMachine(gameStateMachine),
      _adsManager(adsManager),
      _playerProfile(playerProfile) {}

void WinState::Enter() {
    // Set before the ad call below, which reads this flag back.
    _playerProfile.SetAnyLevelPlayedInSession(true);
    _playerProfile.SetIsCurrentLevelComplete(true);
    _adsManager.TryShowAdsOnGameStateChange(AdsManagement::GameState::Reward,
                                            _playerProfile.AnyLevelPlayedInSession());
    _signalBus.GetStream<Common::Commands::Escape>()
        .Subscribe([this] { _gameStateMachine->Enter<MenuState>(); })
        .AddTo(_compositeDisposable);
    // Subscribed before the progress update, so a skin signal fired inside that call is heard too.
    _signalBus.GetStream<Skins::Signals::SkinOwned>()
        .Subscribe([this] { _skinOwnedMenu.Show(); })
        .AddTo(_compositeDisposable);

    float currentProgress = 0.f;
    float resultProgress = 0.f;
    // The two floats are outputs, used only on true. On false the state leaves from within its own
    // Enter, so code added after this branch could not count on it still being current.
    if (_skinUnlocker.UpdateSkinProgress(_levelGenerator.SkinProgress(), currentProgress, resultProgress))
        _skinUnlockingMenu.Show(currentProgress, resultProgress);
    else
        _gameStateMachine->Enter<MenuState>();
}

void WinState::Exit() {
    // Done on leaving, because Enter still needs the skin progress of the level just won.
    _levelGenerator.GenerateNextLevel();
    _compositeDisposable.Clear();
    _skinUnlockingMenu.Hide();
    _skinOwnedMenu.Hide();
}

void WinState::Dispose() {
    _compositeDisposable.Dispose();
}

}  // namespace States
