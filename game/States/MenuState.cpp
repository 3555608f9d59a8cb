/*
 * Runs the main menu. Enter offers an ad, subscribes to the play and shop commands and to the
 * skin-owned signal, and shows the menu with the current level's details. Exit undoes the
 * subscriptions and hides the menu, so a later visit starts afresh.
 */
#include "States/MenuState.h"

#include "Base/AdsManagement/AdsManager.h"
#include "Base/AdsManagement/GameState.h"
#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Gameplay/LevelGenerator.h"
#include "Skins/Signals.h"
#include "States/GameStateMachine.h"
#include "States/PlayingState.h"
#include "UI/Layers/MainMenu.h"
#include "UI/Layers/ShopMenu.h"
#include "UI/Layers/SkinOwnedMenu.h"
#include "di/Container.h"
#include "di/SignalBus.h"

namespace States {

MenuState::MenuState(UI::Layers::MainMenu& mainMenu, UI::Layers::ShopMenu& shopMenu,
                     UI::Layers::SkinOwnedMenu& skinOwnedMenu, Gameplay::LevelGenerator& levelGenerator,
                     Engine::Lazy<GameStateMachine> gameStateMachine, Engine::SignalBus& signalBus,
                     AdsManagement::AdsManager& adsManager, Common::PlayerProfile& playerProfile)
    : _mainMenu(mainMenu),
      _shopMenu(shopMenu),
      _skinOwnedMenu(skinOwnedMenu),
      _levelGenerator(levelGenerator),
      _gameStateMachine(gameStateMachine),
      _signalBus(signalBus),
      _adsManager(adsManager),
      _playerProfile(playerProfile) {}

void MenuState::Enter() {
    // The flag tells the ads manager whether a level was played this session; LostState sets it.
    _adsManager.TryShowAdsOnGameStateChange(AdsManagement::GameState::Meta,
                                            _playerProfile.AnyLevelPlayedInSession());
    _signalBus.GetStream<Common::Commands::Play>()
        .Subscribe([this] { _gameStateMachine->Enter<PlayingState>(); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Commands::Shop>()
        .Subscribe([this] { _shopMenu.Show(); })
        .AddTo(_compositeDisposable);
    // Heard only while the menu state is active.
    _signalBus.GetStream<Skins::Signals::SkinOwned>()
        .Subscribe([this] { _skinOwnedMenu.Show(); })
        .AddTo(_compositeDisposable);
    // Reads from the generator, so a level must have been generated before the state is entered.
    _mainMenu.Show(_levelGenerator.LevelNumber(), _levelGenerator.LevelGoalDescription());
}

void MenuState::Exit() {
    // Without this each return to the menu would add another set of handlers, and one press would
    // act several times.
    _compositeDisposable.Clear();
    _mainMenu.Hide();
}

void MenuState::Dispose() {
    // For the end of the object's life; the collection cannot be reused afterwards.
    _compositeDisposable.Dispose();
}

}  // namespace States
