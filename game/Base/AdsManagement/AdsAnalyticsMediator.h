#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Base/AdsManagement/AdType.h"
#include "di/Interfaces.h"

namespace AnalyticsManagement {
class AnalyticsManager;
}  // namespace AnalyticsManagement

namespace AdsManagement {

class AdSettings;

// Turns what the ads manager reports into the advertisement events of the app-analytics service,
// and hands revenue records to the attribution side. Availability events are throttled: the same
// answer again is sent only after a delay, a changed answer at once; one record per rewarded
// placement and one for all interstitials.
class AdsAnalyticsMediator final {
public:
    static constexpr const char* EventNameAvailable = "video_ads_available";
    static constexpr const char* EventNameStarted = "video_ads_started";
    static constexpr const char* EventNameWatch = "video_ads_watch";
    static constexpr const char* DataKeyAdType = "ad_type";
    static constexpr const char* DataKeyPlacement = "placement";
    static constexpr const char* DataKeyResult = "result";
    static constexpr const char* DataKeyConnection = "connection";
    static constexpr const char* DataValueResult = "start";
    static constexpr const char* DataValueResultSuccess = "success";
    static constexpr const char* DataValueResultNotAvailable = "not_available";

    // One throttle record.
    class PlacementAvailabilityEventSentData {
    public:
        PlacementAvailabilityEventSentData(std::string placement, float lastTime, bool available)
            : placement(std::move(placement)), lastTime(lastTime), available(available) {}
        std::shared_ptr<PlacementAvailabilityEventSentData> Copy() const {
            return std::make_shared<PlacementAvailabilityEventSentData>(placement, lastTime, available);
        }

        // The placement of the event that created the record.
        std::string placement;
        // Seconds of real time since the start, when the record was last stamped.
        float lastTime;
        bool available;
    };
    using Record = std::shared_ptr<PlacementAvailabilityEventSentData>;

    using Inject = Engine::Deps<std::shared_ptr<const AdSettings>, AnalyticsManagement::AnalyticsManager&>;

    AdsAnalyticsMediator(std::shared_ptr<const AdSettings> adSettings,
                         AnalyticsManagement::AnalyticsManager& analyticsManager);

    // An interstitial or rewarded advertisement was wanted for the placement; available: one was ready.
    void ProcessAvailabilityEvent(AdType adType, const std::string& placement, bool available);
    void ProcessStartedEvent(AdType adType, const std::string& placement);
    // result: "watched", "clicked" or "canceled".
    void ProcessWatchEvent(AdType adType, const std::string& placement, const std::string& result);
    // The revenue record of a module, as JSON text.
    void ProcessRevenueEvent(const std::string& jsonData);

    const Record& InterstitialRecord() const { return _lastTimeInterstitialAnalyticsEventSent; }
    const std::vector<Record>& RewardedRecords() const {
        return _lastTimeRewardedPlacementAnalyticsEventSent;
    }

private:
    void SendAvailableEvent(AdType adType, const std::string& placement, bool available);
    std::string GetConnectionParameterValue() const;
    void RecordEventForAnalyticsDelay(AdType adType, const Record& record);
    Record GetEventData(const std::string& placement, AdType adType) const;
    void Send(const char* eventName, AdType adType, const std::string& placement, const std::string& result);

    std::shared_ptr<const AdSettings> _adSettings;
    AnalyticsManagement::AnalyticsManager& _analyticsManager;
    Record _lastTimeInterstitialAnalyticsEventSent;
    std::vector<Record> _lastTimeRewardedPlacementAnalyticsEventSent;
};

}  // namespace AdsManagement
