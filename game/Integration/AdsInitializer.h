#pragma once

#include <memory>

#include "Base/IAdsInitializer.h"
#include "core/Event.h"
#include "di/Interfaces.h"

namespace Engine {
class IAdNetwork;
struct AdSdkConfiguration;
}  // namespace Engine

namespace AdsManagement {
class AdsManager;
class AdSettings;
}  // namespace AdsManagement

// Starts the ad-mediation service, hands the consent flow to the consent manager, waits for consent
// and then has the ads manager create and load the advertisement modules.
class AdsInitializer final : public AdsManagement::IAdsInitializer {
public:
    using Inject = Engine::Deps<std::shared_ptr<const AdsManagement::AdSettings>, AdsManagement::AdsManager&>;
    using Interfaces = Engine::InterfaceList<AdsManagement::IAdsInitializer, Bootstrap::IInitializableAsync>;

    AdsInitializer(std::shared_ptr<const AdsManagement::AdSettings> adSettings,
                   AdsManagement::AdsManager& adsManager);
    ~AdsInitializer() override;
    AdsInitializer(const AdsInitializer&) = delete;
    AdsInitializer& operator=(const AdsInitializer&) = delete;

    bool Initialized() const override { return _initialized; }
    // Ends once consent is given and the modules are loading. A failed start of the service is
    // raised in its callback; the consent flow and the modules follow all the same, so an offline
    // network never keeps the player on the loading screen (the modules' loads fail and retry).
    Engine::Task<> Initialize() override;
    void ShowMediationDebugger() override;

private:
    void OnSdkInitialized(const Engine::AdSdkConfiguration& configuration);
    void HandleGdpr();

    std::shared_ptr<const AdsManagement::AdSettings> _adSettings;
    AdsManagement::AdsManager& _adsManager;
    bool _initialized = false;
    bool _startFailed = false;
    bool _consentRequested = false;
    Engine::Connection _sdkInitialized;
};
