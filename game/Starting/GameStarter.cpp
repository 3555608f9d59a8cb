/*
 * Runs the start-up as a coroutine: Initialize launches Start, which awaits StartGame and turns an
 * exception into an error exit. The steps build on each other, so their order matters:
 * integrations, skin, level, then menu.
 */
#include "Starting/GameStarter.h"

#include <fmt/format.h>

#include <stdexcept>

#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Gameplay/LevelGenerator.h"
#include "Integration/IntegrationsInitializer.h"
#include "Skins/Commands.h"
#include "Skins/SkinsSequence.h"
#include "States/GameStateMachine.h"
#include "States/MenuState.h"
#include "core/Application.h"
#include "core/Log.h"
#include "di/SignalBus.h"

namespace Starting {

GameStarter::GameStarter(Common::PlayerProfile& playerProfile, States::GameStateMachine& gameStateMachine,
                         Gameplay::LevelGenerator& levelGenerator,
                         std::shared_ptr<const Skins::SkinsSequence> skinsSequence,
                         Engine::SignalBus& signalBus, ::IntegrationsInitializer& integrationsInitializer)
    : _playerProfile(playerProfile),
      _gameStateMachine(gameStateMachine),
      _levelGenerator(levelGenerator),
      _skinsSequence(std::move(skinsSequence)),
      _signalBus(signalBus),
      _integrationsInitializer(integrationsInitializer) {}

// Cannot await, so it lets the task run on its own. Start handles standard exceptions, since no
// caller sees the result.
void GameStarter::Initialize() {
    Start().Forget();
}

Engine::Task<> GameStarter::Start() {
    // Nothing can be played without what the start-up reads: say what broke and leave.
    try {
        co_await StartGame();
    } catch (const std::exception& e) {
        Engine::Application::QuitWithError(e.what());
    }
}

Engine::Task<> GameStarter::StartGame() {
    _signalBus.Fire<Common::Signals::LoadingStarted>();
    // Nothing below runs until this finishes. The members are used afterwards, so the starter must
    // stay alive.
    co_await _integrationsInitializer.InitializeIntegrations();

    std::shared_ptr<const Skins::Skin> skin;
    const int selected = _playerProfile.SelectedSkin();
    // Matches by Index, not by position. With skins 1, 2, 3 and a stored 3 the last is taken; a
    // stored 9 matches none and falls back to the first.
    for (const auto& candidate : _skinsSequence->Skins) {
        if (candidate && candidate->Index == selected) {
            skin = candidate;
            break;
        }
    }
    if (!skin) {
        // A stored skin the catalogue no longer has must not keep the player on the loading screen.
        if (_skinsSequence->Skins.empty() || !_skinsSequence->Skins.front())
            throw std::runtime_error("GameStarter: the skins sequence has no skins");
        skin = _skinsSequence->Skins.front();
        Engine::Log::Error(
            fmt::format("GameStarter: no skin has the stored selected index {}; equipping skin {}", selected,
                        skin->Index));
    }
    // The skin is never null here.
    _signalBus.Fire(Skins::Commands::ApplySkin(skin));

    if (_playerProfile.IsCurrentLevelComplete())
        _levelGenerator.GenerateNextLevel();
    else
        _levelGenerator.GenerateCurrentLevel();

    // MenuState::Enter reads the level's number and goal, so the level must be generated first.
    _gameStateMachine.Enter<States::MenuState>();
    _signalBus.Fire<Common::Signals::LoadingComplete>();
}

}  // namespace Starting
