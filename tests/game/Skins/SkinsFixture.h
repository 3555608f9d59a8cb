/*
 * Gives each skin test a start of its own: an emptied data folder, a reset process state, a fixed
 * random seed and a bus whose skin signals are written down as text. SetUp declares the messages,
 * then subscribes the recorders, then initializes the profile. Tests build their skins with
 * Sequence and read the recorded lines with TakeEvents.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Skins/Commands.h"
#include "Skins/Signals.h"
#include "Skins/Skin.h"
#include "Skins/SkinsSequence.h"
#include "core/KeyValueStore.h"
#include "core/Random.h"
#include "core/UserDataFolder.h"
#include "di/SignalBus.h"
#include "rx/Disposable.h"
#include "support/ProcessState.h"

// A fresh player profile in its own data folder, a bus with the skin messages declared and every skin
// signal recorded as a line ("Selected 2", "Owned 3 Specific Achievement").
class SkinsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders; the removal below clears what an interrupted run with the same name
        // left behind.
        _dataFolder = std::filesystem::temp_directory_path() /
                      fmt::format("skins-test-{}-{}", ::getpid(),
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        Engine::SetUserDataFolder(_dataFolder.string());
        TestSupport::ResetProcessState();
        Engine::Random::InitState(7u);

        Common::Commands::DeclareAll(bus);
        Skins::Commands::DeclareAll(bus);
        Skins::Signals::DeclareAll(bus);

        _subscriptions.push_back(bus.GetStream<Skins::Signals::SkinSelected>().Subscribe(
            [this](const Skins::Signals::SkinSelected& s) {
                events.push_back(fmt::format("Selected {}", s.Skin()->Index));
            }));
        _subscriptions.push_back(bus.GetStream<Skins::Signals::SkinUnlocked>().Subscribe(
            [this](const Skins::Signals::SkinUnlocked& s) {
                events.push_back(fmt::format("Unlocked {}", s.Skin()->Index));
            }));
        _subscriptions.push_back(
            bus.GetStream<Skins::Signals::SkinOwned>().Subscribe([this](const Skins::Signals::SkinOwned& s) {
                events.push_back(fmt::format("Owned {} {} {}", s.Skin()->Index,
                                             Skins::ToString(s.SkinOwnType()),
                                             Skins::ToString(s.SkinOwnReason())));
            }));
        // Initialized last, when the folder, the declared messages and the recorders are all in
        // place.
        profile.Initialize();
    }

    void TearDown() override {
        // The recorders write into this fixture, so they go before anything else is taken down.
        _subscriptions.clear();
        TestSupport::ResetProcessState();
        Engine::SetUserDataFolder("");
        std::filesystem::remove_all(_dataFolder);
    }

    // The skins get only an index and a name and keep the order given: {1, 3} yields Skin1, then
    // Skin3.
    static std::shared_ptr<Skins::SkinsSequence> Sequence(const std::vector<int>& indexes) {
        auto sequence = std::make_shared<Skins::SkinsSequence>();
        sequence->Name = "TestSkins";
        for (int index : indexes) {
            auto skin = std::make_shared<Skins::Skin>();
            skin->Index = index;
            skin->Name = fmt::format("Skin{}", index);
            sequence->Skins.push_back(skin);
        }
        return sequence;
    }

    // Swapping with an empty vector hands over the lines and clears the record in one step, so a
    // second call straight after returns nothing.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    // Declared before the subscriptions, so it is destroyed after them.
    Engine::SignalBus bus;
    Common::PlayerProfile profile;
    std::vector<std::string> events;

private:
    std::filesystem::path _dataFolder;
    std::vector<Engine::Rx::Disposable> _subscriptions;
};
