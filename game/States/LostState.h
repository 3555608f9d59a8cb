/*
 * Declares the state shown after a lost level. It holds references to injected services and owns
 * only its subscriptions, which live from Enter to Exit.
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
class GameplayReactor;
}  // namespace Gameplay
namespace UI::Layers {
class GameOverMenu;
}

namespace States {

class GameStateMachine;

class LostState final : public IState, public Engine::IDisposable {
public:
    using Interfaces = Engine::InterfaceList<IState>;
    using Inject =
        Engine::Deps<UI::Layers::GameOverMenu&, Gameplay::LevelGenerator&, Gameplay::GameplayReactor&,
                     Engine::SignalBus&, Engine::Lazy<GameStateMachine>, Common::PlayerProfile&>;

    LostState(UI::Layers::GameOverMenu& gameOverMenu, Gameplay::LevelGenerator& levelGenerator,
              Gameplay::GameplayReactor& gameplayReactor, Engine::SignalBus& signalBus,
              Engine::Lazy<GameStateMachine> gameStateMachine, Common::PlayerProfile& playerProfile);

    // Each call adds subscriptions, so it must be paired with Exit; two in a row would handle a
    // command twice.
    void Enter() override;
    void Exit() override;
    // Ends the state for good, unlike Exit.
    void Dispose() override;

private:
    UI::Layers::GameOverMenu& _gameOverMenu;
    Gameplay::LevelGenerator& _levelGenerator;
    Gameplay::GameplayReactor& _gameplayReactor;
    Engine::SignalBus& _signalBus;
    // Lazy because the machine's constructor needs this state first; it is used only inside the
    // command handlers.
    const Engine::Lazy<GameStateMachine> _gameStateMachine;
    Common::PlayerProfile& _playerProfile;
    // Holds the subscriptions whose handlers capture this.
    Engine::Rx::CompositeDisposable _compositeDisposable;
};

}  // namespace States
