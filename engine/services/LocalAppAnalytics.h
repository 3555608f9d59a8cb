#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "services/IAppAnalyticsService.h"
#include "services/JsonLinesFile.h"
#include "tasks/Task.h"

namespace Engine {

// The embedded app-analytics service: activates on the frame after Activate and appends every event
// to "analytics_events.jsonl" in the user data folder, one JSON line each:
//   {"name": ..., "attributes": {...in order...}, "time": UTC, "user_profile_id": ...}
// Events reported before the activation are kept and written when it comes. The lines are written
// as they are reported, so the buffer flush has nothing left to send.
class LocalAppAnalytics final : public IAppAnalyticsService {
public:
    static constexpr const char* FileName = "analytics_events.jsonl";
    // Events held before activation beyond this many are dropped (with one warning).
    static constexpr std::size_t MaxPendingEvents = 1000;

    LocalAppAnalytics();

    void Activate(const AppAnalyticsConfig& config) override;
    bool IsActivated() const override { return _activated; }
    void ReportEvent(const std::string& eventName, const AttributeMap& attributes) override;
    void SendEventsBuffer() override {}
    void PauseSession() override { _sessionActive = false; }
    void ResumeSession() override { _sessionActive = true; }

    const std::optional<AppAnalyticsConfig>& Config() const { return _config; }
    std::string FilePath() const { return _file.Path(); }

private:
    struct PendingEvent {
        std::string name;
        AttributeMap attributes;
        std::string time;
    };
    Task<> ActivateOnNextFrame();
    void Write(const std::string& name, const AttributeMap& attributes, const std::string& time);

    JsonLinesFile _file;
    std::optional<AppAnalyticsConfig> _config;
    std::vector<PendingEvent> _pending;
    Task<> _activation;
    bool _activated = false;
    bool _sessionActive = false;
    bool _droppedWarned = false;
};

}  // namespace Engine
