/*
 * Checks that the scene supplied both settings assets, then registers the analytics adapters, the
 * ads services and the start-up object with the container. Transient bindings give each consumer
 * its own instance, while single ones share one. The classes that need settings get their asset
 * through WithArguments, and the container resolves their other dependencies.
 */
#include "Integration/IntegrationsInstaller.h"

#include <stdexcept>

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AdsManagement/AdsAnalyticsMediator.h"
#include "Base/AdsManagement/AdsManager.h"
#include "Base/AnalyticsManagement/AnalyticsManager.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/AnalyticsManagement/GameAnalyticsMediator.h"
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"
#include "Base/IntegrationsDataProvider.h"
#include "Integration/AdsInitializer.h"
#include "Integration/IntegrationsInitializer.h"
#include "di/Container.h"

namespace Installers {

void IntegrationsInstaller::InstallBindings(Engine::Container& container) {
    using namespace AnalyticsManagement;
    using namespace AnalyticsManagement::Implementors;
    // Both checks come before the first binding, so a missing asset stops the install with none of
    // these services bound.
    if (!_adSettings) throw std::logic_error("IntegrationsInstaller: the scene gives no _adSettings asset");
    if (!_analyticsSettings)
        throw std::logic_error("IntegrationsInstaller: the scene gives no _analyticsSettings asset");

    // The adapters are made for each consumer; only the start-up's instances are started.
    container.BindInterfacesAndSelfTo<AppsflyerImplementor>().AsTransient().WithArguments(_analyticsSettings);
    container.BindInterfacesAndSelfTo<AppmetricaImplementor>().AsTransient().WithArguments(
        _analyticsSettings);
    container.BindInterfacesAndSelfTo<AdsInitializer>().AsTransient().WithArguments(_adSettings);
    // Single, so Rewarder and RewardedAdAvailabilityReactor work with the same manager.
    container.BindInterfacesAndSelfTo<AdsManagement::AdsManager>().AsSingle().WithArguments(_adSettings);
    container.BindInterfacesAndSelfTo<AdsManagement::AdsAnalyticsMediator>().AsSingle().WithArguments(
        _adSettings);
    container.BindInterfacesAndSelfTo<AnalyticsManager>().AsSingle();
    container.BindInterfacesAndSelfTo<GameAnalyticsMediator>().AsSingle().WithArguments(_analyticsSettings);
    container.BindInterfacesAndSelfTo<IntegrationsDataProvider>().AsSingle();
    // Bound under its own type only, so a consumer has to ask for IntegrationsInitializer itself
    // and not for an interface.
    container.Bind<IntegrationsInitializer>().AsSingle();
}

}  // namespace Installers
