/*
 * Stands in for the analytics and attribution services in tests, storing what the tested code
 * sends and letting the test set what the services report back. The analytics recorder keeps one
 * ordered call list beside the full events; the attribution recorder keeps the ad revenues and
 * ignores the other calls.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "services/IAppAnalyticsService.h"
#include "services/IAttributionService.h"

// Records what reaches the app-analytics service, in one call list so orders can be checked.
class RecordingAppAnalytics final : public Engine::IAppAnalyticsService {
public:
    struct Event {
        std::string name;
        Engine::AttributeMap attributes;
        std::size_t logLinesBefore;  // engine log lines written before the service got the event
    };

    // The log is borrowed and must outlive this object; without one, logLinesBefore is 0 for each
    // event.
    explicit RecordingAppAnalytics(const Engine::LogCapture* log = nullptr) : _log(log) {}

    // Stores the config but leaves activated false, so a test can look at the time before
    // activation, which RaiseActivation ends.
    void Activate(const Engine::AppAnalyticsConfig& c) override {
        config = c;
        calls.push_back("Activate");
    }
    bool IsActivated() const override { return activated; }
    void ReportEvent(const std::string& eventName, const Engine::AttributeMap& attributes) override {
        // The line count is taken on arrival: with 3 lines captured so far the event gets 3, which
        // lets a test tell whether a log line came before or after the event.
        events.push_back({eventName, attributes, _log ? _log->Lines().size() : 0});
        calls.push_back("ReportEvent " + eventName);
    }
    void SendEventsBuffer() override { calls.push_back("SendEventsBuffer"); }
    void PauseSession() override { calls.push_back("PauseSession"); }
    void ResumeSession() override { calls.push_back("ResumeSession"); }

    // What the real service does on a later frame.
    void RaiseActivation() {
        // Needs an earlier Activate, since config is empty until then. The flag is set first so
        // that a handler asking IsActivated already gets true.
        activated = true;
        OnActivation.Invoke(*config);
    }

    std::optional<Engine::AppAnalyticsConfig> config;
    std::vector<Event> events;
    std::vector<std::string> calls;
    bool activated = false;

private:
    const Engine::LogCapture* _log;
};

// Records the revenues that reach the attribution service.
class RecordingAttribution final : public Engine::IAttributionService {
public:
    struct Revenue {
        Engine::AdRevenueData data;
        Engine::AttributeMap parameters;
    };
    void InitSDK(const std::string&, const std::string&, Engine::Component*) override {}
    void SetIsDebug(bool) override {}
    void StartSDK() override {}
    // StartSDK does not change this; a test sets started itself.
    bool IsStarted() const override { return started; }
    void InitPurchaseConnector(Engine::Component*, Engine::PurchaseStore) override {}
    void SetPurchaseConnectorSandbox(bool) override {}
    void SetAutoLogPurchaseRevenue(Engine::AutoLogPurchaseRevenueOptions) override {}
    void SetPurchaseRevenueValidationListeners(bool) override {}
    void BuildPurchaseConnector() override {}
    void StartObservingTransactions() override {}
    void StartAdRevenue() override {}
    void SetAdRevenueDebug(bool) override {}
    void LogAdRevenue(const Engine::AdRevenueData& data, const Engine::AttributeMap& parameters) override {
        revenues.push_back({data, parameters});
    }
    void ValidateAndSendInAppPurchase(const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&,
                                      const std::optional<Engine::AttributeMap>&,
                                      Engine::Component*) override {}
    std::vector<Revenue> revenues;
    bool started = false;
};
