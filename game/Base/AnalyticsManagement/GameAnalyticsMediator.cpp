/*
 * Turns game facts into named analytics events. The typed methods build a map of text entries and
 * hand it to SendEvent, which normalises the name, keys and values and passes the result to the
 * analytics manager. The one piece of state is the kept level start: SendLevelStart fills it, and
 * SendLevelFinish builds on it and clears it, so the two must be called in that order. The typed
 * methods leave the common data out.
 */
#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "text/Unicode.h"

#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/IIntegrationsDataProvider.h"

namespace AnalyticsManagement {

namespace {

std::string Number(int value) {
    return std::to_string(value);
}

// Game_Closed becomes "game_closed".
std::string ResultName(GameResult result) {
    return GameAnalyticsMediator::LowerInvariant(ToString(result));
}

}  // namespace

GameAnalyticsMediator::GameAnalyticsMediator(AnalyticsManager& analyticsManager,
                                             std::shared_ptr<const AnalyticsSettings> analyticsSettings,
                                             IIntegrationsDataProvider& integrationsDataProvider)
    : _analyticsManager(analyticsManager),
      _analyticsSettings(std::move(analyticsSettings)),
      _integrationsDataProvider(integrationsDataProvider) {}

std::string GameAnalyticsMediator::LowerInvariant(std::string_view text) {
    using Engine::Unicode;
    std::string lowered;
    lowered.reserve(text.size());
    // The loop has no step of its own: TryNext must move i on, past bytes it cannot decode too, or
    // the loop would not end. That is why the start is kept in at.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        if (const auto c = Unicode::TryNext(text, i))
            Unicode::Append(lowered, Unicode::ToLowerInvariant(*c));
        else
            lowered.push_back(text[at]);  // kept as it came, so nothing is lost
    }
    return lowered;
}

// Lower-cases first, then trims and replaces: " Boss Level " becomes "boss_level". Inner spaces
// are not merged, so "a  b" becomes "a__b".
std::string GameAnalyticsMediator::ProcessString(std::string_view text) {
    using Engine::Unicode;
    const std::string lowered = LowerInvariant(text);
    // begin is where the first character that is not white space starts, and end is just past the
    // last such character, both in bytes.
    std::size_t begin = std::string::npos, end = 0;
    for (std::size_t i = 0; i < lowered.size();) {
        const std::size_t at = i;
        const auto c = Unicode::TryNext(lowered, i);
        // Bytes that do not decode leave c empty and so count as text, which keeps them from being
        // trimmed.
        if (c && Unicode::IsWhiteSpace(*c)) continue;
        if (begin == std::string::npos) begin = at;
        end = i;
    }
    // Empty text or nothing but white space gives an empty string.
    if (begin == std::string::npos) return {};
    std::string result = lowered.substr(begin, end - begin);
    // Going byte by byte cannot split a longer UTF-8 character, whose bytes are all 0x80 or above.
    // A tab inside the text stays a tab.
    for (char& ch : result)
        if (ch == ' ') ch = '_';
    return result;
}

// The level entries are always present; the balance, subscription and payer entries depend on the
// settings.
Engine::AttributeMap GameAnalyticsMediator::CommonData() const {
    Engine::AttributeMap common{{"level_number", _integrationsDataProvider.GetLevelNumber()},
                                {"level_name", _integrationsDataProvider.GetLevelName()},
                                {"level_loop", _integrationsDataProvider.GetLevelLoop()},
                                {"level_count", _integrationsDataProvider.GetLevelCountValue()}};
    if (_analyticsSettings->SendSoftCurrency())
        common.Add("soft_balance", _integrationsDataProvider.GetSoftBalanceValue());
    if (_analyticsSettings->SendInAppParameters()) {
        common.Add("subscription", _integrationsDataProvider.GetSubscriptionValue());
        common.Add("payer", _integrationsDataProvider.GetPayerValue());
    }
    return common;
}

void GameAnalyticsMediator::SendEvent(const std::string& eventName, const Engine::AttributeMap& data,
                                      bool sendBuffer, bool sendCommonData) {
    // The common entries go in first, so a caller's key that normalises to one of them, such as
    // "Level Name", counts as a repeat.
    Engine::AttributeMap outgoing = sendCommonData ? CommonData() : Engine::AttributeMap();
    // The whole map is built before anything is sent, so a throw in this loop leaves no partial
    // event behind.
    for (const auto& [key, value] : data) {
        if (!value)
            throw std::invalid_argument("Analytics event '" + eventName + "': the value of '" + key +
                                        "' is null");
        // "Step Name" and "step_name" both become "step_name", so the second one is refused.
        outgoing.Add(ProcessString(key), ProcessString(*value));
    }
    _analyticsManager.SendEvent(ProcessString(eventName), outgoing, sendBuffer);
}

void GameAnalyticsMediator::SendLevelStart(int levelNumber, const std::string& levelName, int levelCount,
                                           int levelLoop) {
    Engine::AttributeMap data{
        {"level_number", Number(levelNumber)}, {"level_name", levelName}, {"level_count", Number(levelCount)},
        {"level_loop", Number(levelLoop)},     {"level_random", "0"},     {"level_type", "normal"}};
    // Kept before the send, so a level can still be finished if sending its start throws. The
    // entries are kept as they came in and are normalised when each event is sent.
    _cachedLevelStartData = data;
    // The common data must stay off: it carries level_number, level_name, level_loop and
    // level_count too, and the repeated keys would throw.
    SendEvent("level_start", data, true, false);
}

void GameAnalyticsMediator::SendLevelFinish(GameResult gameResult, int time, int progress,
                                            int continueCount) {
    if (progress < 0 || progress > 100) throw std::out_of_range("Progress must be value between 0 and 100");
    if (!_cachedLevelStartData)
        throw std::logic_error("GameAnalyticsMediator: level_finish sent without a level_start before it");
    // Built on a copy, so a failed send leaves the kept start as it was.
    Engine::AttributeMap data = *_cachedLevelStartData;
    data.Add("result", ResultName(gameResult));
    data.Add("time", Number(time));
    data.Add("progress", Number(progress));
    data.Add("continue", Number(continueCount));
    SendEvent("level_finish", data, true, false);
    // Reached only when the send did not throw, so a failed finish can be tried again. After this
    // a further finish needs a new start.
    _cachedLevelStartData.reset();
}

void GameAnalyticsMediator::SendSkinUnlock(const std::string& skinType, const std::string& skinName,
                                           const std::string& skinRarity, const std::string& unlockType) {
    SendEvent("skin_unlock",
              {{"skin_type", skinType},
               {"skin_name", skinName},
               {"skin_rarity", skinRarity},
               {"unlock_type", unlockType}},
              true, false);
}

void GameAnalyticsMediator::SendTechnicalEvent(const std::string& technicalStepName) {
    const bool firstStart = _integrationsDataProvider.GetIsFirstInitialization();
    SendEvent("technical", {{"step_name", technicalStepName}, {"first_start", firstStart ? "true" : "false"}},
              false, false);
}

void GameAnalyticsMediator::SendStageStart(int stageNumber, int stageCountSinceLevelStarted) {
    // The stage name is the number padded to two digits: 3 gives "03", 12 gives "12" and 120 stays
    // "120".
    SendEvent("stage_start",
              {{"stage_number", Number(stageNumber)},
               {"stage_name", fmt::format("{:02}", stageNumber)},
               {"stage_count", Number(stageCountSinceLevelStarted)}},
              true, false);
}

void GameAnalyticsMediator::SendStageFinish(int stageNumber, GameResult gameResult,
                                            int stageCountSinceLevelStarted, int time, int progress) {
    SendEvent("stage_finish",
              {{"stage_number", Number(stageNumber)},
               {"stage_name", fmt::format("{:02}", stageNumber)},
               {"stage_count", Number(stageCountSinceLevelStarted)},
               {"result", ResultName(gameResult)},
               {"time", Number(time)},
               {"progress", Number(progress)}},
              true, false);
}

void GameAnalyticsMediator::TrackTutorialStep(const std::string& stepName) {
    // SendEvent normalises the joined text, so "Open Shop" ends as "step_open_shop". A space at
    // the front of the name is no longer at the edge and is not trimmed: " Open" ends as
    // "step__open".
    SendEvent("tutorial", {{"step_name", "step_" + LowerInvariant(stepName)}}, true, false);
}

}  // namespace AnalyticsManagement
