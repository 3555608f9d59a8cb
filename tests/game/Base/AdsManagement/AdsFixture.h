/*
 * Builds the surroundings the advertisement tests run in: a started local ad network and recording
 * services installed as the process-wide ones, with the real analytics manager on top. A test
 * moves the clock with Frame or At, which also runs the task scheduler, and then reads what
 * arrived through TakeEvents or the recorders' fields. The services are process state, so the
 * fixture resets that state before it installs them and again when it is destroyed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AdsManagement/AdsAnalyticsMediator.h"
#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"
#include "Base/IIntegrationsDataProvider.h"
#include "core/Application.h"
#include "core/Log.h"
#include "core/Time.h"
#include "services/AdNetwork.h"
#include "services/AppAnalytics.h"
#include "services/Attribution.h"
#include "services/IAppAnalyticsService.h"
#include "services/IAttributionService.h"
#include "services/LocalAdNetwork.h"
#include "support/ProcessState.h"
#include "support/RecordingServices.h"
#include "tasks/TaskScheduler.h"

// What reaches the app-analytics service: "name ad_type placement result connection" per event.
class AdEventsRecorder final : public Engine::IAppAnalyticsService {
public:
    void Activate(const Engine::AppAnalyticsConfig&) override {}
    bool IsActivated() const override { return true; }
    // Joins the values in the map's order and leaves the keys out, so video_ads_available with
    // rewarded, lost, not_available and true becomes "video_ads_available rewarded lost
    // not_available true". A null value is written as <null>, which keeps the later values in
    // their places. The full map goes to `events` for tests that need the keys.
    void ReportEvent(const std::string& eventName, const Engine::AttributeMap& attributes) override {
        std::string line = eventName;
        for (const auto& entry : attributes) line += " " + entry.value.value_or("<null>");
        lines.push_back(line);
        events.push_back({eventName, attributes});
    }
    void SendEventsBuffer() override { ++flushes; }
    void PauseSession() override {}
    void ResumeSession() override {}

    std::vector<std::string> lines;
    std::vector<std::pair<std::string, Engine::AttributeMap>> events;
    int flushes = 0;
};

// The stored level index the level gates read.
class FakeIntegrationsData final : public IIntegrationsDataProvider {
public:
    bool GetIsFirstInitialization() override { return false; }
    // Counted from zero, while GetLevelNumber gives the same level as text counted from one: index
    // 0 reads as "1".
    int GetRawLevelNumber() override { return levelIndex; }
    std::string GetLevelNumber() override { return std::to_string(levelIndex + 1); }
    std::string GetLevelLoop() override { return "LevelLoop"; }
    std::string GetLevelName() override { return "LevelName"; }
    std::string GetLevelCountValue() override { return "LevelCountValue"; }
    std::string GetSoftBalanceValue() override { return "SoftBalanceValue"; }
    std::string GetSubscriptionValue() override { return "SubscriptionValue"; }
    std::string GetPayerValue() override { return "PayerValue"; }

    int levelIndex = 0;
};

// A started local ad network installed as the process's, the real analytics manager over recording
// services, a manual clock (real time moves only through Frame), and the mediator.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr const char* BannerId = "banner-unit";
    static constexpr const char* InterstitialId = "inter-unit";
    static constexpr const char* RewardedId = "rewarded-unit";

    // Zero latencies mean that an answer needs a frame but no elapsed time, and a fill rate of 1
    // lets loads succeed unless a test scripts a failure. Tests copy these settings and change
    // single values.
    static Engine::LocalAdNetworkSettings NetworkSettings() {
        Engine::LocalAdNetworkSettings s;
        s.initializationLatency = 0.f;
        s.loadLatency = 0.f;
        s.callbackLatency = 0.f;
        s.fillRate = 1.f;
        s.seed = 11;
        s.rewardCountdown = 0;
        s.bannerRefreshInterval = 0.f;
        s.countryCode = "DE";
        s.interstitialRevenuePerImpression = 0.0125;
        s.rewardedRevenuePerImpression = 0.03;
        s.bannerRevenuePerImpression = 0.0005;
        return s;
    }
    static std::shared_ptr<AdsManagement::AdSettings> Settings() {
        auto s = std::make_shared<AdsManagement::AdSettings>();
        s->bannerId = BannerId;
        s->interstitialId = InterstitialId;
        s->rewardedId = RewardedId;
        s->delayBetweenInterstitials = 30.f;
        s->delayBetweenRewardedAnalyticsEvents = 10.f;
        return s;
    }

    static std::shared_ptr<RecordingAttribution> MakeStartedAttribution() {
        auto attribution = std::make_shared<RecordingAttribution>();
        attribution->started = true;
        return attribution;
    }

    // Members are built in declaration order, so analyticsSettings and both implementors exist
    // before the manager that takes them. The reset precedes the three SetService calls so that
    // nothing left by an earlier test mixes with them.
    AdsFixture()
        : settings(Settings()),
          appsflyer(analyticsSettings),
          appmetrica(analyticsSettings),
          analyticsManager(appsflyer, appmetrica) {
        TestSupport::ResetProcessState();
        Engine::AppAnalytics::SetService(analytics);
        Engine::Attribution::SetService(attribution);
        Engine::AdNetwork::SetService(network);
        network->InitializeSdk();
        Frame(1.f);
    }
    ~AdsFixture() override { TestSupport::ResetProcessState(); }

    // One frame of `seconds` real time; game time follows the time scale.
    static void Frame(float seconds = 0.f) {
        // The frame begins first because the two deltas passed on are those of the new frame. At
        // time scale 0 the scheduler gets a scaled delta of 0 while the unscaled one still counts.
        Engine::Time::BeginFrame(seconds);
        Engine::TaskScheduler::Instance().Update(Engine::Time::DeltaTime(),
                                                 Engine::Time::UnscaledDeltaTime());
    }
    // Real time moved on to `seconds` since the start.
    static void At(float seconds) { Frame(seconds - Engine::Time::RealtimeSinceStartup()); }
    // Hands over the lines and leaves the list empty, so a call sees just what came since the last
    // one; `events` is not cleared.
    std::vector<std::string> TakeEvents() { return std::exchange(analytics->lines, {}); }
    // Another started local network as the process's (before the modules that should use it exist).
    void UseNetwork(const Engine::LocalAdNetworkSettings& s) {
        network = std::make_shared<Engine::LocalAdNetwork>(s);
        Engine::AdNetwork::SetService(network);
        network->InitializeSdk();
        Frame();
    }

    Engine::LogCapture log;
    std::shared_ptr<AdsManagement::AdSettings> settings;
    std::shared_ptr<Engine::LocalAdNetwork> network =
        std::make_shared<Engine::LocalAdNetwork>(NetworkSettings());
    std::shared_ptr<AdEventsRecorder> analytics = std::make_shared<AdEventsRecorder>();
    std::shared_ptr<RecordingAttribution> attribution = MakeStartedAttribution();
    std::shared_ptr<AnalyticsManagement::AnalyticsSettings> analyticsSettings =
        std::make_shared<AnalyticsManagement::AnalyticsSettings>();
    AnalyticsManagement::Implementors::AppsflyerImplementor appsflyer;
    AnalyticsManagement::Implementors::AppmetricaImplementor appmetrica;
    AnalyticsManagement::AnalyticsManager analyticsManager;
    FakeIntegrationsData data;
};

using Lines = std::vector<std::string>;
