#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Base/AnalyticsManagement/IRevenueAnalyticsImplementor.h"
#include "Base/IInitializableAsync.h"
#include "core/Handle.h"
#include "di/Interfaces.h"

namespace AnalyticsManagement {
class AnalyticsMarker;
class AnalyticsSettings;
}  // namespace AnalyticsManagement

namespace AnalyticsManagement::Implementors {

// Reports advertisement revenue (and purchases) to the process-wide attribution service. Sending
// depends on nothing that its start sets, as only one of the container's instances is started.
class AppsflyerImplementor final : public IRevenueAnalyticsImplementor,
                                   public Bootstrap::IInitializableAsync {
public:
    using Inject = Engine::Deps<std::shared_ptr<const AnalyticsSettings>>;
    using Interfaces = Engine::InterfaceList<IRevenueAnalyticsImplementor, Bootstrap::IInitializableAsync>;

    explicit AppsflyerImplementor(std::shared_ptr<const AnalyticsSettings> analyticsSettings);

    bool Initialized() const override { return initialized; }
    // The whole start runs inside the call: the task is complete when it returns. Needs an active
    // scene for the callback object.
    Engine::Task<> Initialize() override;

    // Takes "networkName", "value" and "currency" out of the record and reports the rest as additional
    // parameters. A record without "networkName" or "value", or whose value is not a number, throws
    // std::invalid_argument before anything is logged or reported.
    void SendAdRevenue(Engine::AttributeMap& data) override;
    void SendPurchase(const std::string& productName, const std::string& price, const std::string& inappType,
                      const std::string& transactionId, const Engine::AttributeMap& commonData,
                      const std::string& androidPurchaseDataJson, const std::string& androidPurchaseSignature,
                      const std::string& androidPublicKey) override;

    AnalyticsMarker* Marker() const { return _analyticsMarker.Get(); }

    // The record's "value", read by the current culture's rules as the ad modules wrote it.
    static double ParseRevenue(std::string_view text);

private:
    std::shared_ptr<const AnalyticsSettings> _analyticsSettings;
    Engine::Handle<AnalyticsMarker> _analyticsMarker;
    bool initialized = false;
};

}  // namespace AnalyticsManagement::Implementors
