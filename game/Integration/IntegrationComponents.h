#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Integration {

// Makes the integrations readable from scene files: IntegrationsInstaller (with its "_adSettings"
// and "_analyticsSettings" assets), ApplicationPauseReactor, ApplicationQuitReactor and
// AnalyticsMarker, the reactors' Construct, and the analytics settings asset. Safe to call again.
class IntegrationComponents final {
public:
    static void Register(Engine::ComponentRegistry& registry);
    static void Register();  // into ComponentRegistry::Default()
};

}  // namespace Integration
