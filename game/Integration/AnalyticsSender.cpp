/*
 * Turns bus signals into analytics reports about levels and owned skins. Initialize subscribes a
 * handler to each signal, and Dispose drops the subscriptions together. Playing opens a level, Win
 * and Restarting close it, and a quit reports it while it is still open. Lost, pausing and
 * continuing send nothing themselves; they only update the time or the continue count that a later
 * finish reports.
 */
#include "Integration/AnalyticsSender.h"

#include <string>

#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"
#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/Signals.h"
#include "Skins/Signals.h"
#include "Skins/Skin.h"
#include "core/Time.h"
#include "di/SignalBus.h"

namespace Integration {

using AnalyticsManagement::GameResult;

AnalyticsSender::AnalyticsSender(Engine::SignalBus& signalBus,
                                 AnalyticsManagement::GameAnalyticsMediator& gameAnalyticsMediator,
                                 Common::PlayerProfile& playerProfile,
                                 Gameplay::LevelGenerator& levelGenerator,
                                 Gameplay::GameplayReactor& gameplayReactor)
    : _gameAnalyticsMediator(gameAnalyticsMediator),
      _gameplayReactor(gameplayReactor),
      _levelGenerator(levelGenerator),
      _playerProfile(playerProfile),
      _signalBus(signalBus) {}

void AnalyticsSender::Initialize() {
    _compositeDisposable.Add(
        _signalBus.GetStream<Common::Signals::Playing>().Subscribe([this] { SendLevelStartEvent(); }));
    _compositeDisposable.Add(
        _signalBus.GetStream<Gameplay::Signals::Win>().Subscribe([this] { SendLevelWinEvent(); }));
    // A loss leaves the level open and only adds the time so far; the finish is sent by a later
    // win, restart or quit.
    _compositeDisposable.Add(
        _signalBus.GetStream<Gameplay::Signals::Lost>().Subscribe([this] { UpdateLevelTimeSeconds(); }));
    _compositeDisposable.Add(_signalBus.GetStream<Common::Signals::Restarting>().Subscribe(
        [this] { SendLevelLostByRestartEvent(); }));
    _compositeDisposable.Add(
        _signalBus.GetStream<Common::Signals::Continuing>().Subscribe([this] { ++_continueCount; }));
    _compositeDisposable.Add(_signalBus.GetStream<Common::Signals::Paused>().Subscribe(
        [this](const Common::Signals::Paused& s) { UpdateLevelTime(s.PauseStatus); }));
    _compositeDisposable.Add(
        _signalBus.GetStream<Common::Signals::Quiting>().Subscribe([this] { SendLevelResultByQuitEvent(); }));
    _compositeDisposable.Add(_signalBus.GetStream<Skins::Signals::SkinOwned>().Subscribe(
        [this](const Skins::Signals::SkinOwned& s) {
            SendSkinOwnedEvent(*s.Skin(), s.SkinOwnType(), s.SkinOwnReason());
        }));
}

void AnalyticsSender::Dispose() {
    _compositeDisposable.Dispose();
}

void AnalyticsSender::SendLevelStartEvent() {
    // A Playing that arrives while the level is still open is ignored, so the start is not
    // reported twice and the time and continues run on.
    if (_isPlaying) return;
    _isPlaying = true;
    UpdateLevelTimeLastValue();
    _levelTimeSeconds = 0;
    // Continues belong to the level they were made in; a won level's must not reach the next finish.
    _continueCount = 0;
    _gameAnalyticsMediator.SendLevelStart(_levelGenerator.LevelNumber(), _levelGenerator.LevelName(),
                                          _playerProfile.StartedLevelsCount(), _playerProfile.LevelsLoop());
}

void AnalyticsSender::SendLevelWinEvent() {
    _isPlaying = false;
    // Adds the last running interval before the report reads the total.
    UpdateLevelTimeSeconds();
    SendLevelResultEvent(GameResult::Win);
}

void AnalyticsSender::SendLevelLostByRestartEvent() {
    _continueCount = 0;
    _isPlaying = false;
    SendLevelResultEvent(GameResult::Lose);
}

void AnalyticsSender::SendLevelResultByQuitEvent() {
    // After a win or a restart the level is closed and its finish already sent, so a quit then
    // reports nothing. A lost level that was not restarted still counts as open.
    if (!_isPlaying) return;
    UpdateLevelTimeSeconds();
    SendLevelResultEvent(GameResult::Game_Closed);
}

void AnalyticsSender::SendSkinOwnedEvent(const Skins::Skin& skin, Skins::SkinOwnType skinOwnType,
                                         Skins::SkinOwnReason skinOwnReason) {
    const std::string unlockType =
        std::string(ToString(skinOwnType)) + "_" + std::string(ToString(skinOwnReason));
    _gameAnalyticsMediator.SendSkinUnlock("weapon", skin.Name, "common", unlockType);
    _continueCount = 0;
}

void AnalyticsSender::SendLevelResultEvent(GameResult gameResult) {
    // The counts become floats first, as integer division would drop the fraction: 3 hits of a
    // goal of 8 give 37.5, sent as 37.
    const float hits = float(_gameplayReactor.HitCount());
    const float goal = float(_levelGenerator.HitCountGoal());
    const int progress = int(hits / goal * 100.f);
    _gameAnalyticsMediator.SendLevelFinish(gameResult, _levelTimeSeconds, progress, _continueCount);
}

// Going into the pause adds the interval up to now; coming back only moves the starting point, so
// time spent paused is not counted. A level started at 10.0 s, paused at 15.5, resumed at 60.0 and
// won at 63.2 reports 5 + 3 = 8 seconds.
void AnalyticsSender::UpdateLevelTime(bool pauseStatus) {
    if (pauseStatus)
        UpdateLevelTimeSeconds();
    else
        UpdateLevelTimeLastValue();
}

void AnalyticsSender::UpdateLevelTimeSeconds() {
    // Each interval is truncated on its own, so fractions are dropped at every update.
    const float now = Engine::Time::RealtimeSinceStartup();
    _levelTimeSeconds += int(now - _levelTimeLastValue);
    _levelTimeLastValue = Engine::Time::RealtimeSinceStartup();
}

void AnalyticsSender::UpdateLevelTimeLastValue() {
    _levelTimeLastValue = Engine::Time::RealtimeSinceStartup();
}

}  // namespace Integration
