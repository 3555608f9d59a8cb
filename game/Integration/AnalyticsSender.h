/*
 * Declares the listener that turns game signals into analytics calls. Initialize has to run before
 * anything is reported, and Dispose ends the listening. Between the two, the private handlers
 * share a small record of the current level: whether it is open, its continues and its time.
 */
#pragma once

#include <memory>

#include "Base/AnalyticsManagement/GameResult.h"
#include "Skins/SkinOwnReason.h"
#include "Skins/SkinOwnType.h"
#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
// Only references to these classes are used here, so declarations are enough and the source file
// includes the full headers.
class SignalBus;
}
namespace AnalyticsManagement {
class GameAnalyticsMediator;
}
namespace Common {
class PlayerProfile;
}
namespace Gameplay {
class GameplayReactor;
class LevelGenerator;
}  // namespace Gameplay
namespace Skins {
struct Skin;
}

namespace Integration {

// Reports each level's start and finish (with its time in whole seconds of real time, its progress
// and its continues) and each owned skin. Nothing of its state is stored.
class AnalyticsSender final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Inject =
        Engine::Deps<Engine::SignalBus&, AnalyticsManagement::GameAnalyticsMediator&, Common::PlayerProfile&,
                     Gameplay::LevelGenerator&, Gameplay::GameplayReactor&>;

    AnalyticsSender(Engine::SignalBus& signalBus,
                    AnalyticsManagement::GameAnalyticsMediator& gameAnalyticsMediator,
                    Common::PlayerProfile& playerProfile, Gameplay::LevelGenerator& levelGenerator,
                    Gameplay::GameplayReactor& gameplayReactor);

    void Initialize() override;
    void Dispose() override;

    bool IsPlaying() const { return _isPlaying; }
    int ContinueCount() const { return _continueCount; }
    int LevelTimeSeconds() const { return _levelTimeSeconds; }

private:
    void SendLevelStartEvent();
    void SendLevelWinEvent();
    void SendLevelLostByRestartEvent();
    void SendLevelResultByQuitEvent();
    void SendSkinOwnedEvent(const Skins::Skin& skin, Skins::SkinOwnType skinOwnType,
                            Skins::SkinOwnReason skinOwnReason);
    void SendLevelResultEvent(AnalyticsManagement::GameResult gameResult);
    void UpdateLevelTime(bool pauseStatus);
    void UpdateLevelTimeSeconds();
    void UpdateLevelTimeLastValue();

    // Owns the subscriptions made in Initialize. Their callbacks capture this object, so they must
    // be released before it goes away.
    Engine::Rx::CompositeDisposable _compositeDisposable;
    AnalyticsManagement::GameAnalyticsMediator& _gameAnalyticsMediator;
    Gameplay::GameplayReactor& _gameplayReactor;
    Gameplay::LevelGenerator& _levelGenerator;
    Common::PlayerProfile& _playerProfile;
    Engine::SignalBus& _signalBus;
    int _continueCount = 0;
    // True from the first Playing until a win or a restart; a loss or a pause does not clear it.
    bool _isPlaying = false;
    // Real time since startup, in seconds, at which the interval not yet added to the total began.
    float _levelTimeLastValue = 0.f;
    // Sum of the finished intervals only, so while a level runs it lags behind until the next
    // pause, loss, win or quit.
    int _levelTimeSeconds = 0;
};

}  // namespace Integration
