/*
 * Declares the main menu state, which links the menu, shop and skin-owned screens to messages on
 * the bus. The services are injected references, and the state owns nothing but its subscriptions.
 */
#pragma once

#include "States/IState.h"
#include "di/Interfaces.h"
#include "di/Lazy.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class SignalBus;
}
namespace Common {
class PlayerProfile;
}
namespace Gameplay {
class LevelGenerator;
}
namespace AdsManagement {
class AdsManager;
}
namespace UI::Layers {
class MainMenu;
class ShopMenu;
class SkinOwnedMenu;
}  // namespace UI::Layers

namespace States {

class GameStateMachine;

class MenuState final : public IState, public Engine::IDisposable {
public:
    using Interfaces = Engine::InterfaceList<IState>;
    using Inject = Engine::Deps<UI::Layers::MainMenu&, UI::Layers::ShopMenu&, UI::Layers::SkinOwnedMenu&,
                                Gameplay::LevelGenerator&, Engine::Lazy<GameStateMachine>, Engine::SignalBus&,
                                AdsManagement::AdsManager&, Common::PlayerProfile&>;

    MenuState(UI::Layers::MainMenu& mainMenu, UI::Layers::ShopMenu& shopMenu,
              UI::Layers::SkinOwnedMenu& skinOwnedMenu, Gameplay::LevelGenerator& levelGenerator,
              Engine::Lazy<GameStateMachine> gameStateMachine, Engine::SignalBus& signalBus,
              AdsManagement::AdsManager& adsManager, Common::PlayerProfile& playerProfile);

    // Needs a generated level, and an Exit before it is called again.
    void Enter() override;
    // Leaves the object ready for another Enter.
    void Exit() override;
    void Dispose() override;

private:
    UI::Layers::MainMenu& _mainMenu;
    UI::Layers::ShopMenu& _shopMenu;
    UI::Layers::SkinOwnedMenu& _skinOwnedMenu;
    Gameplay::LevelGenerator& _levelGenerator;
    // The machine is built from the states, so a direct reference here would make a circle; the
    // Lazy is followed only when the player starts a level.
    const Engine::Lazy<GameStateMachine> _gameStateMachine;
    Engine::SignalBus& _signalBus;
    AdsManagement::AdsManager& _adsManager;
    Common::PlayerProfile& _playerProfile;
    // Filled in Enter and emptied in Exit; the handlers capture this, so they must not outlive it.
    Engine::Rx::CompositeDisposable _compositeDisposable;
};

}  // namespace States
