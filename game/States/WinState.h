/*
 * Declares the state that follows a won level, linking skin progress, its two menus and the step
 * to the next level. It owns nothing but its subscriptions, which last from Enter to Exit.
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
namespace Skins {
class SkinUnlocker;
}
namespace AdsManagement {
class AdsManager;
}
namespace UI::Layers {
class SkinUnlockingMenu;
class SkinOwnedMenu;
}  // namespace UI::Layers

namespace States {

class GameStateMachine;

class WinState final : public IState, public Engine::IDisposable {
public:
    using Interfaces = Engine::InterfaceList<IState>;
    using Inject =
        Engine::Deps<UI::Layers::SkinUnlockingMenu&, UI::Layers::SkinOwnedMenu&, Gameplay::LevelGenerator&,
                     Skins::SkinUnlocker&, Engine::SignalBus&, Engine::Lazy<GameStateMachine>,
                     AdsManagement::AdsManager&, Common::PlayerProfile&>;

    // Takes the same types in the same order as the Inject list above, so a new dependency goes
    // into both.
    WinState(UI::Layers::SkinUnlockingMenu& skinUnlockingMenu, UI::Layers::SkinOwnedMenu& skinOwnedMenu,
             Gameplay::LevelGenerator& levelGenerator, Skins::SkinUnlocker& skinUnlocker,
             Engine::SignalBus& signalBus, Engine::Lazy<GameStateMachine> gameStateMachine,
             AdsManagement::AdsManager& adsManager, Common::PlayerProfile& playerProfile);

    void Enter() override;
    void Exit() override;
    void Dispose() override;

private:
    // Both menus must outlive this state, as Exit hides them whichever one was shown.
    UI::Layers::SkinUnlockingMenu& _skinUnlockingMenu;
    UI::Layers::SkinOwnedMenu& _skinOwnedMenu;
    Gameplay::LevelGenerator& _levelGenerator;
    Skins::SkinUnlocker& _skinUnlocker;
    Engine::SignalBus& _signalBus;
    const Engine::Lazy<GameStateMachine> _gameStateMachine;
    AdsManagement::AdsManager& _adsManager;
    Common::PlayerProfile& _playerProfile;
    // Holds the escape and skin subscriptions of one entry; left uncleared, they would double on
    // the next win.
    Engine::Rx::CompositeDisposable _compositeDisposable;
};

}  // namespace States
