/*
 * Runs the start-up of the integrations, from the installer's bindings to the finished
 * InitializeIntegrations task, against local advertisement, attribution and analytics services.
 * Build makes the network and the container; a test then starts the task and ticks the loop by
 * hand, as the start-up only moves on with frames. Results are read from the consent windows, the
 * network's state and the JSON lines written to a folder of the test's own. The stored consent
 * decides whether the start-up waits for the player, so a test that wants it stores it before
 * Build.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AdsManagement/AdsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/DeviceInfoProvider.h"
#include "Common/Commands.h"
#include "Common/Signals.h"
#include "Integration/IntegrationComponents.h"
#include "Integration/IntegrationsInitializer.h"
#include "Integration/IntegrationsInstaller.h"
#include "Integration/PrivacyPolicyReactor.h"
#include "Integration/RewardedAdAvailabilityReactor.h"
#include "UserConsent/GDPRWindowController.h"
#include "UserConsent/UserConsentManager.h"
#include "core/Application.h"
#include "core/EngineLoop.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/UserDataFolder.h"
#include "di/Container.h"
#include "gui/Button.h"
#include "services/AdNetwork.h"
#include "services/AppAnalytics.h"
#include "services/Attribution.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAppAnalytics.h"
#include "services/LocalAttribution.h"
#include "support/ProcessState.h"
#include "tasks/TaskScheduler.h"
#include "tasks/TaskSystem.h"

namespace {

using Engine::LogLevel;
using Records = std::vector<nlohmann::ordered_json>;

// The integrations as the scene's installer binds them, over the embedded services, driven by the
// frame loop with a manual clock.
class IntegrationsStartupTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.f / 60.f;

    void SetUp() override {
        // The process id and the test name keep parallel runs out of each other's files. The
        // folder is emptied first because an id can come round again after a run that never
        // cleaned up.
        folder = std::filesystem::temp_directory_path() /
                 ("integrations-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::SetUserDataFolder(folder.string());
        TestSupport::ResetProcessState();
        // Fixed answers make the results independent of the machine. They are set after the reset,
        // so that it cannot undo them.
        Engine::Application::SetOperatingSystemProvider([] { return std::string("Linux 6.1 / API-34"); });
        Engine::Application::SetConfigurationLocalesProvider([] {
            return std::vector<Engine::LocaleInfo>{{"en", "US"}};
        });
        Engine::Application::SetDeviceIdentifierProvider([] { return std::string("Test-Device"); });
        Engine::Resources::ClearCache();
        Integration::IntegrationComponents::Register();

        loop = std::make_unique<Engine::EngineLoop>();
        Engine::TaskSystem::Install(*loop);
    }

    void TearDown() override {
        // The container goes while the loop still holds the scene with the installer component.
        // The process state is reset once with the loop alive and again after it, to clear what
        // the loop's own end may leave behind.
        container.reset();
        TestSupport::ResetProcessState();
        loop.reset();
        TestSupport::ResetProcessState();
        Engine::Resources::ClearCache();
        Engine::SetUserDataFolder("");
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The network, then the container with the installer's bindings and the two command reactors
    // that the composition root binds.
    void Build(bool failingStart = false) {
        Engine::LocalAdNetworkSettings settings;
        // At 60 frames a second 0.1 s is about 6 frames, so the start result and the loads arrive
        // some frames after they are asked for and their order can be observed.
        settings.initializationLatency = 0.1f;
        settings.loadLatency = 0.1f;
        settings.failInitialization = failingStart;
        settings.seed = 7;
        network = std::make_shared<Engine::LocalAdNetwork>(settings);
        // The network is in place before anything is resolved from the container, so the
        // integrations find this one.
        Engine::AdNetwork::SetService(network);

        auto& installer =
            loop->GetScene().CreateGameObject("Installers").AddComponent<Installers::IntegrationsInstaller>();
        // The component is added in code and not read from a scene file, so its two settings are
        // filled in by hand before InstallBindings uses them.
        installer._adSettings = Engine::Resources::Load<AdsManagement::AdSettings>("ads/AdSettings.json");
        installer._analyticsSettings = Engine::Resources::Load<AnalyticsManagement::AnalyticsSettings>(
            "analytics/AnalyticsSettings.json");
        container = std::make_unique<Engine::Container>();
        container->Bind<Engine::SignalBus>().AsSingle();
        installer.InstallBindings(*container);
        container->BindInterfacesTo<Integration::PrivacyPolicyReactor>().AsSingle();
        container->BindInterfacesTo<Integration::RewardedAdAvailabilityReactor>().AsSingle();
        bus = &container->Resolve<Engine::SignalBus>();
        // The signals are declared before Initialize sets the bound reactors going.
        bus->DeclareSignal<Common::Commands::PrivacyPolicy>();
        bus->DeclareSignal<Common::Commands::CheckRewardedAdAvailability>();
        bus->DeclareSignal<Common::Signals::RewardedAdAvailable>();
        container->Initialize();
        initializer = &container->Resolve<IntegrationsInitializer>();
    }

    static void StoreConsent() {
        // With this value stored the start-up opens no consent window.
        Engine::KeyValueStore::Instance().SetInt("cons", 1);
        Engine::KeyValueStore::Instance().Save();
    }

    // Frames until the condition holds (or a minute of them); the count taken.
    int RunUntil(const std::function<bool()>& done, int maxFrames = 3600) {
        // The condition is asked before the first tick, so the count is 0 if it already holds.
        // Running out of frames is no failure by itself; the caller has to check the condition
        // afterwards.
        int frames = 0;
        while (!done() && frames < maxFrames) {
            loop->Tick(Frame);
            ++frames;
        }
        return frames;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 3 s gives 180 ticks even if the division comes
        // out just below 180.
        for (int i = 0; i < int(seconds / Frame + 0.5f); ++i) loop->Tick(Frame);
    }

    std::vector<GDPRWindowController*> Windows() const {
        return loop->GetScene().FindObjectsOfType<GDPRWindowController>();
    }
    // The list of modules stays empty until the advertisement modules are loaded, which makes it
    // the sign of loading in these tests.
    bool ModulesExist() const {
        return !container->Resolve<AdsManagement::AdsManager>().AdsModules().empty();
    }
    Records Lines(const char* file) const {
        // A file that was never written gives an empty list, as the first getline fails. The
        // records keep the order of their keys, so their dumps can be compared as text.
        Records records;
        std::ifstream in(folder / file);
        for (std::string line; std::getline(in, line);)
            records.push_back(nlohmann::ordered_json::parse(line));
        return records;
    }
    // Reads the file anew on each call and so shows what has been written up to now.
    Records Events() const { return Lines(Engine::LocalAppAnalytics::FileName); }

    std::filesystem::path folder;
    Engine::LogCapture log;
    std::unique_ptr<Engine::EngineLoop> loop;
    std::shared_ptr<Engine::LocalAdNetwork> network;
    std::unique_ptr<Engine::Container> container;
    // Both pointers borrow from the container and are dead once TearDown has reset it.
    Engine::SignalBus* bus = nullptr;
    IntegrationsInitializer* initializer = nullptr;
};

TEST_F(IntegrationsStartupTest, WithAStoredConsentNoWindowOpensAndTheModulesLoadRightAfterTheStartResult) {
    StoreConsent();
    Build();
    bool reported = false, modulesAtReport = false;
    // The handler looks for modules at the very moment of the start result; a look after the frame
    // could not tell which came first.
    auto token = network->SdkInitialized.Add([&](const Engine::AdSdkConfiguration&) {
        reported = true;
        modulesAtReport = ModulesExist();
    });
    Engine::Task<> start = initializer->InitializeIntegrations();
    // Stops at whichever comes first, so modules loaded too early would leave reported false and
    // fail the next check.
    RunUntil([&] { return reported || ModulesExist(); });
    // The handler writes to locals of this test, so it is taken off as soon as it has served.
    token.Disconnect();
    ASSERT_TRUE(reported);
    EXPECT_FALSE(modulesAtReport) << "nothing is loaded before the start result";
    EXPECT_LE(RunUntil([&] { return ModulesExist(); }), 1)
        << "the modules follow at the next per-frame check";
    EXPECT_TRUE(network->HasUserConsent());
    EXPECT_TRUE(Windows().empty());

    RunUntil([&] { return start.IsCompleted(); });
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(Engine::Attribution::Service().IsStarted());
    EXPECT_TRUE(Engine::AppAnalytics::Service().IsActivated());

    const Records events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "technical");
    EXPECT_EQ(events[0]["attributes"].dump(),
              R"({"step_name":"01_integrations_initialized","first_start":"true"})");
    const std::string deviceId = Engine::KeyValueStore::Instance().GetString("deviceid");
    // The device identifier given in SetUp has 11 characters, so a stored id of 40 is not that
    // name as it stands.
    EXPECT_EQ(deviceId.size(), 40u);
    EXPECT_EQ(events[0]["user_profile_id"], deviceId);
    EXPECT_TRUE(log.Contains(
        R"(AppmetricaImplementor: Send event: technical; Data: {"step_name":"01_integrations_initialized","first_start":"true"})",
        LogLevel::Info));
    // The text after << is evaluated only when the check fails, that is when there is an error
    // line for front() to return.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(IntegrationsStartupTest, OnAFirstStartNothingLoadsUntilThePlayerAccepts) {
    Build();
    Engine::Task<> start = initializer->InitializeIntegrations();
    // 180 frames are far more than the 0.1 s latencies need, so what is still missing is waiting
    // for the player and not for the network.
    Run(3.f);
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_FALSE(ModulesExist());
    EXPECT_TRUE(network->Units().empty()) << "no advertisement was asked for";
    EXPECT_FALSE(start.IsCompleted());

    Windows()[0]->_acceptButton->onClick.Invoke();
    EXPECT_TRUE(network->HasUserConsent()) << "set in the click, before any load";
    // No frame has run since the click; the modules come with the ticks that follow.
    EXPECT_FALSE(ModulesExist());
    RunUntil([&] { return start.IsCompleted(); });
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(ModulesExist());
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["attributes"]["first_start"], "true");
}

TEST_F(IntegrationsStartupTest, AFailedAdStartIsRaisedAndTheGameStartsAllTheSame) {
    Build(true);
    Engine::Task<> start = initializer->InitializeIntegrations();
    // The limit of 600 frames is 10 s of game time, after which the checks below fail.
    RunUntil([&] { return !Windows().empty(); }, 600);
    bool raised = false;
    for (const auto& line : log.Texts(LogLevel::Error))
        raised |= line.find("[Applovin] Initialization failed!") != std::string::npos;
    EXPECT_TRUE(raised);
    ASSERT_EQ(Windows().size(), 1u) << "the consent flow still runs";

    Windows()[0]->_acceptButton->onClick.Invoke();
    RunUntil([&] { return start.IsCompleted(); });
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(ModulesExist()) << "their loads fail and retry";
    EXPECT_TRUE(network->HasUserConsent());
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0]["name"], "technical");
}

TEST_F(IntegrationsStartupTest, TheCommandReactorsAnswerAtOnceAndOpenInformationPages) {
    StoreConsent();
    Build();
    std::vector<bool> answers;
    auto subscription = bus->Subscribe<Common::Signals::RewardedAdAvailable>(
        [&](const auto& s) { answers.push_back(s.Value); });
    // No frame runs between the command and the check, so the answer has to come within Fire.
    bus->Fire<Common::Commands::CheckRewardedAdAvailability>();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "nothing is loaded before the start-up";

    Engine::Task<> start = initializer->InitializeIntegrations();
    RunUntil([&] {
        // The task can end before a rewarded advertisement has loaded, so both are waited for.
        return start.IsCompleted() && container->Resolve<AdsManagement::AdsManager>().IsRewardedAvailable();
    });
    bus->Fire<Common::Commands::CheckRewardedAdAvailability>();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // Each command opens a window of its own, even with one already open and the consent stored.
    bus->Fire<Common::Commands::PrivacyPolicy>();
    bus->Fire<Common::Commands::PrivacyPolicy>();
    EXPECT_EQ(Windows().size(), 2u);
}

TEST_F(IntegrationsStartupTest, ARunWritesTheExpectedLinesToTheLocalAnalyticsFiles) {
    StoreConsent();
    // A 0 here makes the event report first_start as "false"; with nothing stored the earlier
    // tests get "true".
    Engine::KeyValueStore::Instance().SetInt("first_launch", 0);
    Build();
    Engine::Task<> start = initializer->InitializeIntegrations();
    auto& ads = container->Resolve<AdsManagement::AdsManager>();
    RunUntil([&] { return start.IsCompleted() && ads.IsRewardedAvailable(); });

    // A rewarded advertisement watched to its reward on the game-over screen.
    int rewards = 0;
    ads.ShowRewarded("lost", [&] { ++rewards; });
    // The advertisement is closed only after its reward is granted, which is what the result
    // "watched" below stands on.
    RunUntil([&] { return network->Showing() && network->Showing()->rewardGranted; });
    Run(0.5f);
    network->Close(Engine::AdFormat::Rewarded);
    Run(0.5f);
    EXPECT_EQ(rewards, 1);

    std::vector<std::string> names;
    for (const auto& e : Events()) names.push_back(e["name"]);
    // The order counts as well: the advertisement is reported as available, then started, then
    // watched, after the start-up's own event.
    EXPECT_EQ(names, (std::vector<std::string>{"technical", "video_ads_available", "video_ads_started",
                                               "video_ads_watch"}));
    EXPECT_EQ(Events()[0]["attributes"]["first_start"], "false");
    EXPECT_EQ(Events()[3]["attributes"].dump(),
              R"({"ad_type":"rewarded","placement":"lost","result":"watched","connection":"true"})");

    const Records revenue = Lines(Engine::LocalAttribution::FileName);
    // One advertisement shown gives one revenue record, in the attribution file and not among the
    // analytics events.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["kind"], "ad_revenue");
    EXPECT_EQ(revenue[0]["monetization_network"], "LocalAdNetwork");
    EXPECT_EQ(revenue[0]["currency"], "USD");
    EXPECT_DOUBLE_EQ(revenue[0]["revenue"].get<double>(), 0.025);
    // The keys are gathered in file order, so the check covers their sequence as well as their
    // names.
    std::vector<std::string> keys;
    for (auto it = revenue[0]["additional_parameters"].begin();
         it != revenue[0]["additional_parameters"].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"adUnitIdentifier", "ad_format", "location", "id", "max_ad_unit_id",
                                        "third_party_ad_placement_id", "app_version", "user_segment"}));
    EXPECT_EQ(revenue[0]["additional_parameters"]["ad_format"], "rewarded");
}

}  // namespace
