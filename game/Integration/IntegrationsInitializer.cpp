#include "Integration/IntegrationsInitializer.h"

#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"
#include "Base/DeviceInfoProvider.h"
#include "Base/IAdsInitializer.h"
#include "tasks/Tasks.h"

IntegrationsInitializer::IntegrationsInitializer(
    AdsManagement::IAdsInitializer& adsInitializer,
    AnalyticsManagement::Implementors::AppsflyerImplementor& appsflyerImplementor,
    AnalyticsManagement::Implementors::AppmetricaImplementor& appmetricaImplementor,
    AnalyticsManagement::GameAnalyticsMediator& gameAnalytics)
    : _adsInitializer(adsInitializer),
      _appmetricaImplementor(appmetricaImplementor),
      _appsflyerImplementor(appsflyerImplementor),
      _gameAnalytics(gameAnalytics) {}

Engine::Task<> IntegrationsInitializer::InitializeIntegrations() {
    co_await _adsInitializer.Initialize();
    // Read here, where a damaged file fails the start-up, not inside the services' own tasks below.
    (void)DeviceInfoProvider::DeviceIdHashSalt();
    // Not awaited: their errors reach the log as unhandled, and the wait below watches their flags.
    _appsflyerImplementor.Initialize().Forget();
    _appmetricaImplementor.Initialize().Forget();
    co_await Engine::Tasks::WaitWhile(
        [this] { return !_appmetricaImplementor.Initialized() || !_appsflyerImplementor.Initialized(); });
    _gameAnalytics.SendTechnicalEvent("01_integrations_initialized");
}
