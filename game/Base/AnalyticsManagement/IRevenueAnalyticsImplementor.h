#pragma once

#include <string>

#include "services/AttributeMap.h"

namespace AnalyticsManagement {

// Where advertisement revenue and purchases go.
class IRevenueAnalyticsImplementor {
public:
    virtual ~IRevenueAnalyticsImplementor() = default;
    virtual void SendPurchase(const std::string& productName, const std::string& price,
                              const std::string& inappType, const std::string& transactionId,
                              const Engine::AttributeMap& commonData,
                              const std::string& androidPurchaseDataJson,
                              const std::string& androidPurchaseSignature,
                              const std::string& androidPublicKey) = 0;
    // One advertisement revenue record (the ad modules' eleven entries). The adapter takes out the
    // entries it passes on separately, so the caller's map loses them.
    virtual void SendAdRevenue(Engine::AttributeMap& data) = 0;
};

}  // namespace AnalyticsManagement
