#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/IIntegrationsDataProvider.h"

namespace AnalyticsManagement {

namespace {

constexpr char32_t Malformed = 0xFFFFFFFF;

// Decodes one UTF-8 code point at i and sets its length; a malformed byte reads as Malformed, length 1.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length) {
    length = 1;
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= s.size()) return Malformed;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((n >> 6) != 0x2) return Malformed;
        c = (c << 6) | (n & 0x3F);
    }
    length = std::size_t(extra) + 1;
    return c;
}

void Encode(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Simple (one-to-one) lower-case mapping of the Latin, Greek, Cyrillic and Armenian capitals.
char32_t ToLowerInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return U'i';
        if (c == 0x178) return 0xFF;
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489)) {
        if (c == 0x4C0) return 0x4CF;
        if (c >= 0x4C1 && c <= 0x4CE) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x531 && c <= 0x556) return c + 48;
    if (c >= 0x1E00 && c <= 0x1EFF && !(c >= 0x1E96 && c <= 0x1E9F)) return (c % 2 == 0) ? c + 1 : c;
    if (c == 0x1E9E) return 0xDF;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string Number(int value) {
    return std::to_string(value);
}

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
    std::string lowered;
    lowered.reserve(text.size());
    for (std::size_t i = 0, length = 1; i < text.size(); i += length) {
        const char32_t c = Decode(text, i, length);
        if (c == Malformed)
            lowered.push_back(text[i]);  // kept as it came, so nothing is lost
        else
            Encode(lowered, ToLowerInvariant(c));
    }
    return lowered;
}

std::string GameAnalyticsMediator::ProcessString(std::string_view text) {
    const std::string lowered = LowerInvariant(text);
    std::size_t begin = std::string::npos, end = 0;
    for (std::size_t i = 0, length = 1; i < lowered.size(); i += length) {
        const char32_t c = Decode(lowered, i, length);
        if (c != Malformed && IsWhiteSpace(c)) continue;
        if (begin == std::string::npos) begin = i;
        end = i + length;
    }
    if (begin == std::string::npos) return {};
    std::string result = lowered.substr(begin, end - begin);
    for (char& ch : result)
        if (ch == ' ') ch = '_';
    return result;
}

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
    Engine::AttributeMap outgoing = sendCommonData ? CommonData() : Engine::AttributeMap();
    for (const auto& [key, value] : data) {
        if (!value)
            throw std::invalid_argument("Analytics event '" + eventName + "': the value of '" + key +
                                        "' is null");
        outgoing.Add(ProcessString(key), ProcessString(*value));
    }
    _analyticsManager.SendEvent(ProcessString(eventName), outgoing, sendBuffer);
}

void GameAnalyticsMediator::SendLevelStart(int levelNumber, const std::string& levelName, int levelCount,
                                           int levelLoop) {
    Engine::AttributeMap data{
        {"level_number", Number(levelNumber)}, {"level_name", levelName}, {"level_count", Number(levelCount)},
        {"level_loop", Number(levelLoop)},     {"level_random", "0"},     {"level_type", "normal"}};
    _cachedLevelStartData = data;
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
    SendEvent("tutorial", {{"step_name", "step_" + LowerInvariant(stepName)}}, true, false);
}

}  // namespace AnalyticsManagement
