#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Base/AnalyticsManagement/GameResult.h"
#include "di/Interfaces.h"
#include "services/AttributeMap.h"

class IIntegrationsDataProvider;

namespace AnalyticsManagement {

class AnalyticsManager;
class AnalyticsSettings;

// The game's vocabulary of analytics events: typed facts in, named events with normalised text
// entries out, through the analytics manager.
class GameAnalyticsMediator final {
public:
    using Inject =
        Engine::Deps<AnalyticsManager&, std::shared_ptr<const AnalyticsSettings>, IIntegrationsDataProvider&>;

    GameAnalyticsMediator(AnalyticsManager& analyticsManager,
                          std::shared_ptr<const AnalyticsSettings> analyticsSettings,
                          IIntegrationsDataProvider& integrationsDataProvider);

    // "level_start"; its entries are kept for the level's "level_finish".
    void SendLevelStart(int levelNumber, const std::string& levelName, int levelCount, int levelLoop);
    // "level_finish": the kept start entries, then result, time, progress and continue. A progress
    // outside 0..100 throws std::out_of_range and sends nothing; the kept start stays for a later
    // finish. Without a kept start it throws std::logic_error.
    void SendLevelFinish(GameResult gameResult, int time, int progress, int continueCount);
    void SendSkinUnlock(const std::string& skinType, const std::string& skinName,
                        const std::string& skinRarity, const std::string& unlockType);
    // "technical", without a flush; asks the integration data whether this is the first start.
    void SendTechnicalEvent(const std::string& technicalStepName);
    void SendStageStart(int stageNumber, int stageCountSinceLevelStarted);
    void SendStageFinish(int stageNumber, GameResult gameResult, int stageCountSinceLevelStarted, int time,
                         int progress);
    void TrackTutorialStep(const std::string& stepName);

    // The general entry: the name, keys and values normalised (the common data is not); a key that
    // repeats after normalisation, or an absent value, throws std::invalid_argument and sends nothing.
    void SendEvent(const std::string& eventName, const Engine::AttributeMap& data, bool sendBuffer,
                   bool sendCommonData);

    // Lower case by culture-invariant rules, trimmed of white space at both ends, every U+0020 made "_".
    static std::string ProcessString(std::string_view text);
    static std::string LowerInvariant(std::string_view text);

    bool HasCachedLevelStart() const { return _cachedLevelStartData.has_value(); }

private:
    Engine::AttributeMap CommonData() const;

    AnalyticsManager& _analyticsManager;
    std::shared_ptr<const AnalyticsSettings> _analyticsSettings;
    IIntegrationsDataProvider& _integrationsDataProvider;
    std::optional<Engine::AttributeMap> _cachedLevelStartData;
};

}  // namespace AnalyticsManagement
