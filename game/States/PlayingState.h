/*
 * Declares the playing state, which ties the level's goals, the strike counting and the HUD
 * together through the bus. Its subscriptions and its pending switch last for one entry at most,
 * while the referenced services are not owned and must outlive it.
 */
#pragma once

#include "States/IState.h"
#include "di/Interfaces.h"
#include "di/Lazy.h"
#include "rx/CompositeDisposable.h"
#include "tween/Tween.h"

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
namespace AdsManagement {
class AdsManager;
}
namespace UI::Layers {
class Hud;
}

namespace States {

class GameStateMachine;

class PlayingState final : public IState, public Engine::IDisposable {
public:
    // Wait between the deciding strike and the result state; this state stays current meanwhile
    // but has stopped listening.
    static constexpr float NextStateSwitchDelay = 1.0f;

    using Interfaces = Engine::InterfaceList<IState>;
    using Inject = Engine::Deps<Gameplay::LevelGenerator&, Gameplay::GameplayReactor&, UI::Layers::Hud&,
                                Engine::Lazy<GameStateMachine>, Engine::SignalBus&,
                                AdsManagement::AdsManager&, Common::PlayerProfile&>;

    PlayingState(Gameplay::LevelGenerator& levelGenerator, Gameplay::GameplayReactor& gameplayReactor,
                 UI::Layers::Hud& hud, Engine::Lazy<GameStateMachine> gameStateMachine,
                 Engine::SignalBus& signalBus, AdsManagement::AdsManager& adsManager,
                 Common::PlayerProfile& playerProfile);

    void Enter() override;
    void Exit() override;
    void Dispose() override;

private:
    // Defined in the .cpp, so it can be instantiated only there, where the target states are
    // complete types.
    template <class TState>
    void SwitchStateDelayed();

    Gameplay::LevelGenerator& _levelGenerator;
    Gameplay::GameplayReactor& _gameplayReactor;
    UI::Layers::Hud& _hud;
    const Engine::Lazy<GameStateMachine> _gameStateMachine;
    Engine::SignalBus& _signalBus;
    AdsManagement::AdsManager& _adsManager;
    Common::PlayerProfile& _playerProfile;
    // Filled by Enter, emptied by Exit or as soon as a result is known.
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::Tween _nextStateSwitchTween;
};

}  // namespace States
