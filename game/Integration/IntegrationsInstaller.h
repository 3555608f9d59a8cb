#pragma once

#include <memory>

#include "di/Installer.h"

namespace AdsManagement {
class AdSettings;
}
namespace AnalyticsManagement {
class AnalyticsSettings;
}

namespace Installers {

// Binds the ads and analytics services with the two settings assets the scene gives it. The
// services are started by the integrations start-up, not by the container.
class IntegrationsInstaller final : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::Container& container) override;

    std::shared_ptr<const AdsManagement::AdSettings> _adSettings;
    std::shared_ptr<const AnalyticsManagement::AnalyticsSettings> _analyticsSettings;
};

}  // namespace Installers
