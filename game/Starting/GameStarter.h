#pragma once

#include <memory>

#include "di/Interfaces.h"
#include "tasks/Task.h"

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
struct SkinsSequence;
}
namespace States {
class GameStateMachine;
}
class IntegrationsInitializer;

namespace Starting {

// The start-up: waits for the outside services, equips the remembered skin, builds the remembered
// level and opens the menu.
class GameStarter final : public Engine::IInitializable {
public:
    using Inject = Engine::Deps<Common::PlayerProfile&, States::GameStateMachine&, Gameplay::LevelGenerator&,
                                std::shared_ptr<const Skins::SkinsSequence>, Engine::SignalBus&,
                                ::IntegrationsInitializer&>;

    GameStarter(Common::PlayerProfile& playerProfile, States::GameStateMachine& gameStateMachine,
                Gameplay::LevelGenerator& levelGenerator,
                std::shared_ptr<const Skins::SkinsSequence> skinsSequence, Engine::SignalBus& signalBus,
                ::IntegrationsInitializer& integrationsInitializer);

    void Initialize() override;

private:
    Engine::Task<> StartGame();
    // StartGame, ending the process with the reason when it fails.
    Engine::Task<> Start();

    Common::PlayerProfile& _playerProfile;
    States::GameStateMachine& _gameStateMachine;
    Gameplay::LevelGenerator& _levelGenerator;
    const std::shared_ptr<const Skins::SkinsSequence> _skinsSequence;
    Engine::SignalBus& _signalBus;
    ::IntegrationsInitializer& _integrationsInitializer;
};

}  // namespace Starting
