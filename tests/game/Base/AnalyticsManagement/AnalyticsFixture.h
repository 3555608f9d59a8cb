/*
 * Gives each test an empty user data folder under the system's temporary directory and puts the
 * process-wide state back afterwards. SetUp points the engine at the folder and then runs
 * Relaunch, which a test can call again to act as a later launch.
 */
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
#include "support/ProcessState.h"
#include "support/RecordingServices.h"
#include "tasks/TaskScheduler.h"

// A user data folder and store of the test's own, the process services reset around each test.
class AnalyticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep runs in parallel processes out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() / ("analytics-" + std::to_string(::getpid()) + "-" +
                                                           info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::SetUserDataFolder(folder.string());
        // Comes last so that nothing cached under the earlier folder is carried into the test.
        Relaunch();
    }
    void TearDown() override {
        TestSupport::ResetProcessState();
        Engine::Resources::ClearCache();
        Engine::SetUserDataFolder("");
        // The error_code overload keeps a failed removal from throwing out of the teardown.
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
    // Moves the scheduler on by a sixtieth of a second without waiting in real time.
    static void Frame() { Engine::TaskScheduler::Instance().Update(1.f / 60.f, 1.f / 60.f); }

    std::filesystem::path folder;
    Engine::LogCapture log;
};
