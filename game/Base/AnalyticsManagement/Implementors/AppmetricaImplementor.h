#pragma once

#include <memory>
#include <string>

#include "Base/AnalyticsManagement/IAnalyticsImplementor.h"
#include "Base/IInitializableAsync.h"
#include "core/Event.h"
#include "di/Interfaces.h"
#include "services/AttributeMap.h"

namespace Engine {
class IAppAnalyticsService;
}

namespace AnalyticsManagement {
class AnalyticsSettings;
}

namespace AnalyticsManagement::Implementors {

// Reports events to the process-wide app-analytics service and logs each one. It keeps no state
// that sending depends on: the container makes one for each consumer, and only the start-up's one
// is started.
class AppmetricaImplementor final : public IAnalyticsImplementor, public Bootstrap::IInitializableAsync {
public:
    using Inject = Engine::Deps<std::shared_ptr<const AnalyticsSettings>>;
    using Interfaces = Engine::InterfaceList<IAnalyticsImplementor, Bootstrap::IInitializableAsync>;

    static constexpr int SessionTimeout = 100;

    explicit AppmetricaImplementor(std::shared_ptr<const AnalyticsSettings> analyticsSettings);
    ~AppmetricaImplementor() override;
    AppmetricaImplementor(const AppmetricaImplementor&) = delete;
    AppmetricaImplementor& operator=(const AppmetricaImplementor&) = delete;

    // True once the service has reported its activation.
    bool Initialized() const override { return activated; }
    // Subscribes to the activation, awaits the device identifier, activates the service, waits for
    // the activation, flushes and resumes the session.
    Engine::Task<> Initialize() override;

    void SendEvent(const std::string& eventName, const Engine::AttributeMap& data) override;
    void SendBuffer() override;
    void PauseSession();
    void ResumeSession();
    // "payment_succeed", sent as built. Its order (transaction id before purchase type) is not the
    // revenue adapters'; nothing in the game calls it.
    void SendPurchase(const std::string& productName, const std::string& price,
                      const std::string& transactionId, const std::string& inappType,
                      Engine::AttributeMap data, const std::string& androidPurchaseDataJson,
                      const std::string& androidPurchaseSignature, const std::string& androidPublicKey);

private:
    std::shared_ptr<const AnalyticsSettings> _analyticsSettings;
    bool activated = false;
    // The service subscribed to, so the handler is removed there and not from a replacement.
    Engine::Connection _activation;
};

}  // namespace AnalyticsManagement::Implementors
