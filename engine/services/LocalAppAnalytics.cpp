/*
 * Writes analytics events to a file of JSON lines, holding them in memory until activation.
 * Activate stores the configuration and starts a coroutine that, one frame later, opens direct
 * writing, flushes the held events in order and then tells the listeners.
 */
#include "services/LocalAppAnalytics.h"

#include <exception>

#include <fmt/format.h>

#include "core/Log.h"
#include "tasks/Tasks.h"

namespace Engine {

LocalAppAnalytics::LocalAppAnalytics() : _file(FileName) {}

void LocalAppAnalytics::Activate(const AppAnalyticsConfig& config) {
    // The configuration is set at once, so a second call is refused even while the first still
    // waits for its frame.
    if (_config) {
        Log::Warning("AppAnalytics: already activated; the new configuration is ignored");
        return;
    }
    if (config.ApiKey.empty()) Log::Warning("AppAnalytics: activated without an API key");
    _config = config;
    // The task must be kept: destroying it before the next frame would cancel the activation.
    _activation = ActivateOnNextFrame();
}

Task<> LocalAppAnalytics::ActivateOnNextFrame() {
    co_await Tasks::NextFrame();
    // Set before the listeners run, so events they report are written directly.
    _activated = true;
    if (_config->Logs.value_or(false))
        Log::Info(fmt::format("AppAnalytics: activated, events are written to {}", _file.Path()));
    auto pending = std::move(_pending);
    _pending.clear();
    for (const PendingEvent& e : pending) Write(e.name, e.attributes, e.time);
    // A failing listener is the listener's fault; the service stays activated.
    try {
        OnActivation.Invoke(*_config);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("AppAnalytics: an activation listener failed: {}", e.what()));
    }
}

void LocalAppAnalytics::ReportEvent(const std::string& eventName, const AttributeMap& attributes) {
    if (_activated) {
        Write(eventName, attributes, JsonLinesFile::Timestamp());
        return;
    }
    if (_pending.size() >= MaxPendingEvents) {
        if (!_droppedWarned)
            Log::Warning(
                "AppAnalytics: not activated yet and too many events waiting; later ones are dropped");
        _droppedWarned = true;
        return;
    }
    // The time is taken now, so the written line tells when the event happened, not when it was
    // flushed.
    _pending.push_back({eventName, attributes, JsonLinesFile::Timestamp()});
}

void LocalAppAnalytics::Write(const std::string& name, const AttributeMap& attributes,
                              const std::string& time) {
    nlohmann::ordered_json line;
    line["name"] = name;
    line["attributes"] = attributes.ToJsonObject();
    line["time"] = time;
    // Written as null when no profile id is configured, so each line has the same keys.
    line["user_profile_id"] =
        _config && _config->UserProfileID ? nlohmann::ordered_json(*_config->UserProfileID) : nullptr;
    _file.Append(line);
}

}  // namespace Engine
