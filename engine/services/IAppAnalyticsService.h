#pragma once

#include <optional>
#include <string>

#include "core/Event.h"
#include "services/AttributeMap.h"

namespace Engine {

// How the app-analytics service is activated. Values left unset keep the service's defaults.
struct AppAnalyticsConfig {
    struct Location {
        double latitude = 0.0;
        double longitude = 0.0;
    };

    std::string ApiKey;
    std::string AppVersion;
    std::optional<int> SessionTimeout;  // seconds in the background after which a new session starts
    std::optional<bool> LocationTracking;
    std::optional<bool> Logs;
    std::optional<bool> FirstActivationAsUpdate;
    std::optional<bool> StatisticsSending;
    std::optional<std::string> UserProfileID;
    std::optional<Location> DeviceLocation;
    std::optional<bool> CrashReporting;
    std::optional<std::string> PreloadInfoTrackingId;
    std::optional<bool> AppForKids;
    std::optional<bool> RevenueAutoTrackingEnabled;
};

// The app-analytics service (events with attribute maps, an event buffer, sessions). One per process,
// reached through AppAnalytics; every call and callback is on the main thread.
class IAppAnalyticsService {
public:
    virtual ~IAppAnalyticsService() = default;

    // Activation takes effect later; OnActivation is raised then, once.
    virtual void Activate(const AppAnalyticsConfig& config) = 0;
    virtual bool IsActivated() const = 0;
    virtual void ReportEvent(const std::string& eventName, const AttributeMap& attributes) = 0;
    // Sends the buffered events now.
    virtual void SendEventsBuffer() = 0;
    virtual void PauseSession() = 0;
    virtual void ResumeSession() = 0;

    Event<const AppAnalyticsConfig&> OnActivation;
};

}  // namespace Engine
