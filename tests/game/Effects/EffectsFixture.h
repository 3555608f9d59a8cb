#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Common/Signals.h"
#include "Gameplay/Signals.h"
#include "Skins/Signals.h"
#include "core/KeyValueStore.h"
#include "core/Random.h"
#include "core/UserDataFolder.h"
#include "di/SignalBus.h"
#include "support/ProcessState.h"

// A player profile in its own data folder and a bus with every record the feedback reactors use.
class EffectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _dataFolder = std::filesystem::temp_directory_path() /
                      fmt::format("effects-test-{}-{}", ::getpid(),
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        Engine::SetUserDataFolder(_dataFolder.string());
        TestSupport::ResetProcessState();
        Engine::Random::InitState(5u);
        Gameplay::Signals::DeclareAll(bus);
        Common::Signals::DeclareAll(bus);
        Common::Commands::DeclareAll(bus);
        Skins::Signals::DeclareAll(bus);
        profile.Initialize();
    }

    void TearDown() override {
        TestSupport::ResetProcessState();
        Engine::SetUserDataFolder("");
        std::filesystem::remove_all(_dataFolder);
    }

    // What the next launch reads: the in-memory store is dropped and the file opened again.
    static void Relaunch() { Engine::KeyValueStore::ResetInstance(); }

    Engine::SignalBus bus;
    Common::PlayerProfile profile;

private:
    std::filesystem::path _dataFolder;
};
