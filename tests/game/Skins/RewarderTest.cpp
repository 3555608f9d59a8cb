/*
 * Checks, over a test ad network, that a skin request fired on the signal bus leads to an
 * advertisement, and that the matching own command arrives only once that advertisement has been
 * watched. Start wires mediator, manager and rewarder on top of each other and subscribes
 * recorders that append a word to owned. A test then fires a request, runs frames through
 * WatchToTheEnd and compares owned. Start is called by the test body rather than by SetUp, so a
 * test can swap the network settings first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Base/AdsManagement/AdsFixture.h"
#include "Base/AdsManagement/AdsManager.h"
#include "Common/Commands.h"
#include "Skins/Rewarder.h"
#include "di/SignalBus.h"

namespace {

// The real ads manager over the local test network: a request shows a rewarded advertisement at the
// command's placement, and only its reward fires the owning command.
class RewarderTest : public AdsFixture {
protected:
    void Start() {
        mediator = std::make_unique<AdsManagement::AdsAnalyticsMediator>(settings, analyticsManager);
        manager = std::make_unique<AdsManagement::AdsManager>(*mediator, settings, data);
        manager->Initialize();
        Frame();
        bus.DeclareSignal<Common::Commands::RequestSelectedSkin>();
        bus.DeclareSignal<Common::Commands::RequestRandomSkin>();
        bus.DeclareSignal<Common::Commands::OwnSelectedSkinAsAdsReward>();
        bus.DeclareSignal<Common::Commands::OwnRandomSkinAsAdsReward>();
        recorded.push_back(bus.Subscribe<Common::Commands::OwnSelectedSkinAsAdsReward>(
            [this] { owned.push_back("selected"); }));
        recorded.push_back(
            bus.Subscribe<Common::Commands::OwnRandomSkinAsAdsReward>([this] { owned.push_back("random"); }));
        rewarder = std::make_unique<Skins::Rewarder>(bus, *manager);
        rewarder->Initialize();
    }
    void TearDown() override {
        // The pointer is still null when a test stops before Start has built the rewarder. A test
        // may also have disposed it already, so Dispose has to accept a second call.
        if (rewarder) rewarder->Dispose();
    }
    // Watches the advertisement on screen to its end.
    void WatchToTheEnd() {
        // Half a second of frames runs on each side of the close, so work spread over several
        // frames can finish. Tests in which nothing is shown use the same path.
        for (int i = 0; i < 5; ++i) Frame(0.1f);
        network->Close(Engine::AdFormat::Rewarded);
        for (int i = 0; i < 5; ++i) Frame(0.1f);
    }
    bool Reported(const std::string& placement) {
        // The leading blank ties the match to the start of a word: "win" is found in "x win" but
        // not in "xwin".
        for (const std::string& line : TakeEvents())
            if (line.find(" " + placement) != std::string::npos) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the rewarder goes before the manager and the bus
    // it was given.
    Engine::SignalBus bus;
    std::unique_ptr<AdsManagement::AdsAnalyticsMediator> mediator;
    std::unique_ptr<AdsManagement::AdsManager> manager;
    std::unique_ptr<Skins::Rewarder> rewarder;
    std::vector<Engine::Rx::Disposable> recorded;
    std::vector<std::string> owned;
};

TEST_F(RewarderTest, EachRequestIsRewardedWithItsOwnCommandAtItsPlacement) {
    Start();
    ASSERT_TRUE(manager->IsRewardedAvailable());
    bus.Fire(Common::Commands::RequestSelectedSkin("win"));
    EXPECT_TRUE(owned.empty()) << "nothing is owned before the reward";
    WatchToTheEnd();
    EXPECT_EQ(owned, std::vector<std::string>{"selected"});
    EXPECT_TRUE(Reported("win"));

    // Waits at most five frames for the next advertisement and stops as soon as one is ready.
    for (int i = 0; i < 5 && !manager->IsRewardedAvailable(); ++i) Frame(0.1f);
    ASSERT_TRUE(manager->IsRewardedAvailable());
    bus.Fire(Common::Commands::RequestRandomSkin("shop"));
    WatchToTheEnd();
    EXPECT_EQ(owned, (std::vector<std::string>{"selected", "random"}));
    EXPECT_TRUE(Reported("shop"));
}

TEST_F(RewarderTest, WithoutAReadyAdvertisementNothingIsShownOrOwned) {
    auto s = NetworkSettings();
    s.fillRate = 0.f;
    // Must come before Start, which initialises the manager.
    UseNetwork(s);
    Start();
    bus.Fire(Common::Commands::RequestSelectedSkin("shop"));
    WatchToTheEnd();
    EXPECT_TRUE(owned.empty());
}

TEST_F(RewarderTest, ADisposedRewarderNoLongerAsks) {
    Start();
    rewarder->Dispose();
    bus.Fire(Common::Commands::RequestRandomSkin("shop"));
    WatchToTheEnd();
    EXPECT_TRUE(owned.empty());
}

}  // namespace
