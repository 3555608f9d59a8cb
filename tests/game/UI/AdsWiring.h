/*
 * Lets screen tests run the real ads manager on the local ad network instead of a remote one.
 * StartLocalAdNetwork sets the network as the process-wide service, BindAdsManager puts the
 * manager and the analytics it works with into a container, and StopLocalAdNetwork clears the
 * services. The services are shared by the whole process, so a start without a stop would leak
 * into the next test.
 */
#pragma once

#include <memory>
#include <string>

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AdsManagement/AdsAnalyticsMediator.h"
#include "Base/AdsManagement/AdsManager.h"
#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"
#include "Base/IIntegrationsDataProvider.h"
#include "di/Container.h"
#include "services/AdNetwork.h"
#include "services/AppAnalytics.h"
#include "services/Attribution.h"
#include "services/LocalAdNetwork.h"
#include "tasks/TaskScheduler.h"

namespace ScreenTests {

// Constant answers about the player, which do not follow the profile of the test. The raw level
// number counts from 0 and the others from 1, so 3 goes with "4" and "Level_04".
class LevelData final : public IIntegrationsDataProvider {
public:
    bool GetIsFirstInitialization() override { return false; }
    int GetRawLevelNumber() override { return 3; }
    std::string GetLevelNumber() override { return "4"; }
    std::string GetLevelLoop() override { return "0"; }
    std::string GetLevelName() override { return "Level_04"; }
    std::string GetLevelCountValue() override { return "4"; }
    std::string GetSoftBalanceValue() override { return "0"; }
    std::string GetSubscriptionValue() override { return "0"; }
    std::string GetPayerValue() override { return "0"; }
};

// The real ads manager over the local ad network, as the integrations installer binds it; the
// rewarded advertisement grants its reward `rewardSeconds` after it shows.
inline std::shared_ptr<Engine::LocalAdNetwork> StartLocalAdNetwork(int rewardSeconds) {
    // Zero latencies and a fill rate of 1 take waiting and chance out of the tests, which leaves
    // the reward countdown as the delay a test has to sit through.
    Engine::LocalAdNetworkSettings s;
    s.initializationLatency = 0.f;
    s.loadLatency = 0.f;
    s.callbackLatency = 0.f;
    s.fillRate = 1.f;
    s.rewardCountdown = rewardSeconds;
    s.bannerRefreshInterval = 0.f;
    s.seed = 3;
    auto network = std::make_shared<Engine::LocalAdNetwork>(s);
    // Made the service before its start, so code that asks AdNetwork for the service during
    // initialization gets this network.
    Engine::AdNetwork::SetService(network);
    network->InitializeSdk();
    return network;
}

inline void BindAdsManager(Engine::Container& c) {
    auto adSettings = std::make_shared<AdsManagement::AdSettings>();
    // The three ids differ, so a request made for the wrong kind of advertisement can be told by
    // its unit.
    adSettings->rewardedId = "rewarded-unit";
    adSettings->interstitialId = "inter-unit";
    adSettings->bannerId = "banner-unit";
    // Converted to a pointer to const because the binding goes by type, and the analytics settings
    // below are bound in the form that the implementors' constructors take.
    c.BindInstance(std::shared_ptr<const AdsManagement::AdSettings>(adSettings));
    c.BindInstance(std::shared_ptr<const AnalyticsManagement::AnalyticsSettings>(
        std::make_shared<AnalyticsManagement::AnalyticsSettings>()));
    using namespace AnalyticsManagement::Implementors;
    c.Bind<AppsflyerImplementor>()
        .AsSingle()
        .FromConstructor<std::shared_ptr<const AnalyticsManagement::AnalyticsSettings>>();
    c.Bind<AppmetricaImplementor>()
        .AsSingle()
        .FromConstructor<std::shared_ptr<const AnalyticsManagement::AnalyticsSettings>>();
    c.Bind<AnalyticsManagement::AnalyticsManager>().AsSingle();
    c.Bind<AdsManagement::AdsAnalyticsMediator>().AsSingle();
    c.Bind<IIntegrationsDataProvider, LevelData>().AsSingle();
    c.Bind<AdsManagement::AdsManager>().AsSingle();
}

inline void StopLocalAdNetwork() {
    // The scheduler is reset first, before the services that its waiting tasks may use are taken
    // away.
    Engine::TaskScheduler::Instance().Reset();
    Engine::AdNetwork::Reset();
    Engine::AppAnalytics::Reset();
    Engine::Attribution::Reset();
}

}  // namespace ScreenTests
