/*
 * Decides which advertisement reports go out as analytics events and gives them a common set of
 * attributes. An availability report is first matched with an earlier throttle record, then either
 * dropped or stamped, stored and sent; started and watch reports go straight to Send.
 * Interstitials share one record, while rewarded placements have their own. Sending a rewarded
 * availability event also stamps the interstitial record, so the two formats are not throttled
 * independently. Revenue takes a separate path, as parsed JSON without the common attributes.
 */
#include "Base/AdsManagement/AdsAnalyticsMediator.h"

#include <algorithm>

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"
#include "core/Application.h"
#include "core/Time.h"
#include "services/AttributeMap.h"

namespace AdsManagement {
namespace {

std::string LowerInvariant(std::string_view text) {
    return AnalyticsManagement::GameAnalyticsMediator::LowerInvariant(text);
}

}  // namespace

AdsAnalyticsMediator::AdsAnalyticsMediator(std::shared_ptr<const AdSettings> adSettings,
                                           AnalyticsManagement::AnalyticsManager& analyticsManager)
    : _adSettings(std::move(adSettings)), _analyticsManager(analyticsManager) {}

void AdsAnalyticsMediator::ProcessAvailabilityEvent(AdType adType, const std::string& placement,
                                                    bool available) {
    const float now = Engine::Time::RealtimeSinceStartup();
    Record record = GetEventData(placement, adType);
    // No record yet means a first report, which is sent whatever the answer is.
    if (!record) {
        record = std::make_shared<PlacementAvailabilityEventSentData>(placement, now, available);
    } else if (record->available == available) {
        const float delay = adType == AdType::Interstitial
                                ? _adSettings->DelayBetweenInterstitials()
                                : _adSettings->DelayBetweenRewardedAnalyticsEvents();
        // A repeated answer must be strictly later than the delay: sent at 10 s with a delay of 30
        // s, it is dropped at 40 s and passes just after. Returning before the stamp keeps dropped
        // reports from prolonging the wait.
        if (!(record->lastTime + delay < now)) return;
    } else {
        record->available = available;
    }
    record->lastTime = now;
    RecordEventForAnalyticsDelay(adType, record);
    SendAvailableEvent(adType, placement, available);
}

void AdsAnalyticsMediator::ProcessStartedEvent(AdType adType, const std::string& placement) {
    Send(EventNameStarted, adType, placement, DataValueResult);
}

void AdsAnalyticsMediator::ProcessWatchEvent(AdType adType, const std::string& placement,
                                             const std::string& result) {
    Send(EventNameWatch, adType, placement, result);
}

void AdsAnalyticsMediator::ProcessRevenueEvent(const std::string& jsonData) {
    _analyticsManager.SendAdRevenueEvent(Engine::AttributeMap::FromJson(jsonData));
}

void AdsAnalyticsMediator::SendAvailableEvent(AdType adType, const std::string& placement, bool available) {
    Send(EventNameAvailable, adType, placement,
         available ? DataValueResultSuccess : DataValueResultNotAvailable);
}

std::string AdsAnalyticsMediator::GetConnectionParameterValue() const {
    return Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable ? "false"
                                                                                                    : "true";
}

// Stores the record so that the next GetEventData finds it. The interstitial side gets a copy of a
// rewarded record, since a shared one would let later interstitial answers change the rewarded
// record.
void AdsAnalyticsMediator::RecordEventForAnalyticsDelay(AdType adType, const Record& record) {
    if (adType != AdType::Rewarded) {
        _lastTimeInterstitialAnalyticsEventSent = record;
        return;
    }
    auto& rewarded = _lastTimeRewardedPlacementAnalyticsEventSent;
    // Compares pointers: a record that came from GetEventData is already in the list and must not
    // be added twice.
    if (std::find(rewarded.begin(), rewarded.end(), record) == rewarded.end()) rewarded.push_back(record);
    // A rewarded event also restarts the interstitial delay.
    if (!_lastTimeInterstitialAnalyticsEventSent) _lastTimeInterstitialAnalyticsEventSent = record->Copy();
    _lastTimeInterstitialAnalyticsEventSent->lastTime = Engine::Time::RealtimeSinceStartup();
}

AdsAnalyticsMediator::Record AdsAnalyticsMediator::GetEventData(const std::string& placement,
                                                                AdType adType) const {
    // The placement is ignored here, so interstitials at different placements throttle one
    // another.
    if (adType != AdType::Rewarded) return _lastTimeInterstitialAnalyticsEventSent;
    for (const Record& record : _lastTimeRewardedPlacementAnalyticsEventSent)
        if (record->placement == placement) return record;
    return nullptr;
}

void AdsAnalyticsMediator::Send(const char* eventName, AdType adType, const std::string& placement,
                                const std::string& result) {
    Engine::AttributeMap data;
    data.Add(DataKeyAdType, LowerInvariant(ToString(adType)));
    // Lower case is applied only to what is sent; throttle records compare the placement exactly
    // as given.
    data.Add(DataKeyPlacement, LowerInvariant(placement));
    data.Add(DataKeyResult, result);
    data.Add(DataKeyConnection, GetConnectionParameterValue());
    _analyticsManager.SendEvent(eventName, data, false);
}

}  // namespace AdsManagement
