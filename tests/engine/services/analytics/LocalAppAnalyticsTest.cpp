/*
 * Checks the analytics service that writes events as JSON lines into the user data folder. Each
 * fixture test has its own folder and log capture, and steps the scheduler by hand because
 * activation completes in a later update. Events reported before that are held and then written in
 * order. The tests read the file back to judge the result, and the captured log to judge how
 * failures are reported.
 */
#include "services/LocalAppAnalytics.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ServicesFolder.h"
#include "core/Log.h"
#include "services/AppAnalytics.h"
#include "tasks/TaskScheduler.h"

namespace {

using Engine::AppAnalyticsConfig;
using Engine::AttributeMap;
using Engine::LocalAppAnalytics;
using Engine::LogLevel;

class LocalAppAnalyticsTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::TaskScheduler::Instance().Reset(); }

    static void Frame() { Engine::TaskScheduler::Instance().Update(1.f / 60.f, 1.f / 60.f); }
    static AppAnalyticsConfig Config() {
        AppAnalyticsConfig config;
        config.ApiKey = "key";
        config.UserProfileID = "0123abcd";
        return config;
    }

    // Declared before the service, so the test's own folder is in place when the service is built
    // and is removed only after the service is destroyed.
    ServicesFolder folder;
    Engine::LogCapture log;
    LocalAppAnalytics service;
};

TEST_F(LocalAppAnalyticsTest, ActivatesOnALaterFrameAndWritesEventsHeldUntilThen) {
    int activations = 0;
    Engine::Connection activation = service.OnActivation.Add([&](const AppAnalyticsConfig& c) {
        EXPECT_EQ(c.UserProfileID, "0123abcd");
        ++activations;
    });
    service.ReportEvent("early", {{"a", "1"}});
    service.Activate(Config());
    EXPECT_FALSE(service.IsActivated());
    EXPECT_EQ(activations, 0);
    // Lines gives an empty list for a missing file as well, so this holds whether or not the file
    // has been created.
    EXPECT_TRUE(folder.Lines(LocalAppAnalytics::FileName).empty());

    Frame();
    EXPECT_TRUE(service.IsActivated());
    EXPECT_EQ(activations, 1);
    service.ReportEvent("level_start",
                        {{"level_number", "1"}, {"level_name", "level_1"}, {"x", std::nullopt}});
    Frame();
    // The second frame is there to catch a repeated activation event.
    EXPECT_EQ(activations, 1) << "activation is reported once";

    const auto records = folder.Records(LocalAppAnalytics::FileName);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["name"], "early");
    EXPECT_EQ(records[1]["name"], "level_start");
    // The records are parsed as ordered JSON, so the dumped text shows the order in the file. The
    // library's default JSON type would sort the keys and hide a change of order.
    EXPECT_EQ(records[1]["attributes"].dump(), R"({"level_number":"1","level_name":"level_1","x":null})");
    EXPECT_EQ(records[1]["user_profile_id"], "0123abcd");
    EXPECT_TRUE(records[1]["time"].get<std::string>().ends_with("Z"));
    std::vector<std::string> keys;
    for (auto it = records[1].begin(); it != records[1].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "attributes", "time", "user_profile_id"}));
}

TEST_F(LocalAppAnalyticsTest, ASecondActivationIsIgnoredWithAWarning) {
    service.Activate(Config());
    AppAnalyticsConfig other = Config();
    // A different profile makes it visible which of the two configurations won.
    other.UserProfileID = "other";
    service.Activate(other);
    Frame();
    EXPECT_EQ(service.Config()->UserProfileID, "0123abcd");
    EXPECT_TRUE(
        log.Contains("AppAnalytics: already activated; the new configuration is ignored", LogLevel::Warning));
}

TEST_F(LocalAppAnalyticsTest, AnUnwritableFileIsOneErrorAndNeverStopsTheService) {
    // A directory under the file's name makes opening fail even for a privileged user, which
    // removing write permission would not.
    std::filesystem::create_directory(folder.path /
                                      LocalAppAnalytics::FileName);  // cannot be opened as a file
    service.Activate(Config());
    Frame();
    EXPECT_NO_THROW(service.ReportEvent("one", {}));
    EXPECT_NO_THROW(service.ReportEvent("two", {}));
    const auto errors = log.Texts(LogLevel::Error);
    // Two failed writes give one error: the failure is logged when it begins, not for each event.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(LocalAppAnalytics::FileName), std::string::npos);

    std::filesystem::remove(folder.path / LocalAppAnalytics::FileName);
    service.ReportEvent("three", {});
    // Three events were reported but one record exists, so events that fail to be written are not
    // kept for later. The first success after a failure is also logged, as information.
    ASSERT_EQ(folder.Records(LocalAppAnalytics::FileName).size(), 1u);
    EXPECT_TRUE(log.Contains("works again", LogLevel::Info));
}

// The file starts with a fragment that has no line end. Appending straight after it would join the
// new record to the fragment and make both unreadable, so the new record has to start on a line of
// its own.
TEST_F(LocalAppAnalyticsTest, ALineCutShortByACrashDoesNotSpoilTheNextOne) {
    { std::ofstream(folder.path / LocalAppAnalytics::FileName) << R"({"name":"cut)"; }
    service.Activate(Config());
    Frame();
    service.ReportEvent("next", {});
    const auto lines = folder.Lines(LocalAppAnalytics::FileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "next");
}

TEST(AppAnalyticsTest, TheProcessServiceIsLocalUntilReplaced) {
    // The service belongs to the process, so it is reset here against what earlier tests left, and
    // again at the end for later ones.
    Engine::AppAnalytics::Reset();
    EXPECT_NE(dynamic_cast<LocalAppAnalytics*>(&Engine::AppAnalytics::Service()), nullptr);
    // Has the same type as the default service, so only comparing addresses can show that it was
    // installed.
    auto other = std::make_shared<LocalAppAnalytics>();
    Engine::AppAnalytics::SetService(other);
    EXPECT_EQ(&Engine::AppAnalytics::Service(), other.get());
    Engine::AppAnalytics::Reset();
}

}  // namespace
