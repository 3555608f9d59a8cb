#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/DeviceInfoProvider.h"
#include "core/Application.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/UserDataFolder.h"
#include "services/AppAnalytics.h"
#include "services/Attribution.h"
#include "services/IAppAnalyticsService.h"
#include "services/IAttributionService.h"
#include "tasks/TaskScheduler.h"

// Records what reaches the app-analytics service, in one call list so orders can be checked.
class RecordingAppAnalytics final : public Engine::IAppAnalyticsService {
public:
    struct Event {
        std::string name;
        Engine::AttributeMap attributes;
        std::size_t logLinesBefore;  // engine log lines written before the service got the event
    };

    explicit RecordingAppAnalytics(const Engine::LogCapture* log = nullptr) : _log(log) {}

    void Activate(const Engine::AppAnalyticsConfig& c) override {
        config = c;
        calls.push_back("Activate");
    }
    bool IsActivated() const override { return activated; }
    void ReportEvent(const std::string& eventName, const Engine::AttributeMap& attributes) override {
        events.push_back({eventName, attributes, _log ? _log->Lines().size() : 0});
        calls.push_back("ReportEvent " + eventName);
    }
    void SendEventsBuffer() override { calls.push_back("SendEventsBuffer"); }
    void PauseSession() override { calls.push_back("PauseSession"); }
    void ResumeSession() override { calls.push_back("ResumeSession"); }

    // What the real service does on a later frame.
    void RaiseActivation() {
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

class RecordingAttribution final : public Engine::IAttributionService {
public:
    struct Revenue {
        Engine::AdRevenueData data;
        Engine::AttributeMap parameters;
    };
    void InitSDK(const std::string&, const std::string&, Engine::Component*) override {}
    void SetIsDebug(bool) override {}
    void StartSDK() override {}
    bool IsStarted() const override { return false; }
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
};

// A user data folder and store of the test's own, the process services reset around each test.
class AnalyticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()) + "-" +
                                                           info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::SetUserDataFolder(folder.string());
        Relaunch();
    }
    void TearDown() override {
        Engine::TaskScheduler::Instance().Reset();
        Engine::AppAnalytics::Reset();
        Engine::Attribution::Reset();
        Engine::KeyValueStore::ResetInstance();
        Engine::Application::Reset();
        Engine::Resources::ClearCache();
        Engine::SetUserDataFolder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // What a new process starts from: the store read again from disk, services fresh.
    virtual void Relaunch() {
        Engine::TaskScheduler::Instance().Reset();
        Engine::KeyValueStore::ResetInstance();
        Engine::Resources::ClearCache();
        DeviceInfoProvider::ResetCache();
    }
    static void Frame() { Engine::TaskScheduler::Instance().Update(1.f / 60.f, 1.f / 60.f); }

    std::filesystem::path folder;
    Engine::LogCapture log;
};
