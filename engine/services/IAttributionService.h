#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/AttributeMap.h"

namespace Engine {

class Component;

// The mediation services the advertisement-revenue module tells apart.
enum class MediationNetwork : std::int32_t { ApplovinMax, GoogleAdMob, IronSource, Custom };
std::string_view ToString(MediationNetwork network);

enum class PurchaseStore : std::int32_t { Google = 0, Amazon = 1 };

// Which purchases the connector reports by itself (a bit set).
enum class AutoLogPurchaseRevenueOptions : std::int32_t {
    Disabled = 0,
    AutoRenewableSubscriptions = 1,
    InAppPurchases = 2
};
constexpr AutoLogPurchaseRevenueOptions operator|(AutoLogPurchaseRevenueOptions a,
                                                  AutoLogPurchaseRevenueOptions b) {
    return AutoLogPurchaseRevenueOptions(std::int32_t(a) | std::int32_t(b));
}
constexpr bool HasFlag(AutoLogPurchaseRevenueOptions set, AutoLogPurchaseRevenueOptions flag) {
    return (std::int32_t(set) & std::int32_t(flag)) == std::int32_t(flag);
}

// One impression's revenue as the advertisement-revenue module takes it.
struct AdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::Custom;
    std::string currencyIso4217Code;
    double eventRevenue = 0.0;
};

// The attribution service with its purchase connector and advertisement-revenue module. One per
// process, reached through Attribution; every call and callback is on the main thread. The callback
// object is a scene component that lives as long as the application.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void InitSDK(const std::string& devKey, const std::string& appId, Component* callbackObject) = 0;
    virtual void SetIsDebug(bool isDebug) = 0;
    // Starts tracking.
    virtual void StartSDK() = 0;
    virtual bool IsStarted() const = 0;

    // The purchase connector, set up in this order: init, options, build, then observe.
    virtual void InitPurchaseConnector(Component* callbackObject, PurchaseStore store) = 0;
    virtual void SetPurchaseConnectorSandbox(bool isSandbox) = 0;
    virtual void SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenueOptions options) = 0;
    virtual void SetPurchaseRevenueValidationListeners(bool enabled) = 0;
    virtual void BuildPurchaseConnector() = 0;
    virtual void StartObservingTransactions() = 0;

    // The advertisement-revenue module.
    virtual void StartAdRevenue() = 0;
    virtual void SetAdRevenueDebug(bool isDebug) = 0;
    virtual void LogAdRevenue(const AdRevenueData& data, const AttributeMap& additionalParameters) = 0;

    virtual void ValidateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                              const std::string& purchaseData, const std::string& price,
                                              const std::string& currency,
                                              const std::optional<AttributeMap>& additionalParameters,
                                              Component* callbackObject) = 0;
};

}  // namespace Engine
