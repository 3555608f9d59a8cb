/*
 * Registers the integration components and settings assets, so that scene files can name them and
 * the container can inject the reactors. The overload without arguments passes the default
 * registry to the other one.
 */
#include "Integration/IntegrationComponents.h"

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AnalyticsManagement/AnalyticsMarker.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Integration/ApplicationPauseReactor.h"
#include "Integration/ApplicationQuitReactor.h"
#include "Integration/IntegrationsInstaller.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "di/Container.h"

namespace Integration {

void IntegrationComponents::Register() {
    Register(Engine::ComponentRegistry::Default());
}

void IntegrationComponents::Register(Engine::ComponentRegistry& registry) {
    AnalyticsManagement::AnalyticsSettings::Register();
    AdsManagement::AdSettings::Register();
    // The installer stands for the whole group: if the registry already has it, the registrations
    // below are skipped. The two settings calls above run every time.
    if (registry.Find(typeid(Installers::IntegrationsInstaller))) return;
    registry.Register<Installers::IntegrationsInstaller>(
        "IntegrationsInstaller", [](Installers::IntegrationsInstaller& c, Engine::FieldReader& r) {
            // These strings are the field names looked up in the scene data, so renaming one means
            // changing the scene files as well.
            r.Read("_adSettings", c._adSettings);
            r.Read("_analyticsSettings", c._analyticsSettings);
        });
    registry.Register<ApplicationPauseReactor>("ApplicationPauseReactor");
    registry.Register<ApplicationQuitReactor>("ApplicationQuitReactor");
    registry.Register<AnalyticsManagement::AnalyticsMarker>("AnalyticsMarker");
    Engine::Injection::Register<ApplicationPauseReactor>();
    Engine::Injection::Register<ApplicationQuitReactor>();
}

}  // namespace Integration
