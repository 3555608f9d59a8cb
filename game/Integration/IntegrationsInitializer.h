#pragma once

#include "di/Interfaces.h"
#include "tasks/Task.h"

namespace AdsManagement {
class IAdsInitializer;
}
namespace AnalyticsManagement {
class GameAnalyticsMediator;
}
namespace AnalyticsManagement::Implementors {
class AppmetricaImplementor;
class AppsflyerImplementor;
}  // namespace AnalyticsManagement::Implementors

// The start of the outside services before the game begins: the ad-mediation service with the
// consent flow and the advertisement modules, then the attribution and app-analytics services, then
// the technical event. No step has a time limit.
class IntegrationsInitializer final {
public:
    using Inject = Engine::Deps<AdsManagement::IAdsInitializer&,
                                AnalyticsManagement::Implementors::AppsflyerImplementor&,
                                AnalyticsManagement::Implementors::AppmetricaImplementor&,
                                AnalyticsManagement::GameAnalyticsMediator&>;

    IntegrationsInitializer(AdsManagement::IAdsInitializer& adsInitializer,
                            AnalyticsManagement::Implementors::AppsflyerImplementor& appsflyerImplementor,
                            AnalyticsManagement::Implementors::AppmetricaImplementor& appmetricaImplementor,
                            AnalyticsManagement::GameAnalyticsMediator& gameAnalytics);

    // Awaited once, by the game starter.
    Engine::Task<> InitializeIntegrations();

private:
    AdsManagement::IAdsInitializer& _adsInitializer;
    AnalyticsManagement::Implementors::AppmetricaImplementor& _appmetricaImplementor;
    AnalyticsManagement::Implementors::AppsflyerImplementor& _appsflyerImplementor;
    AnalyticsManagement::GameAnalyticsMediator& _gameAnalytics;
};
