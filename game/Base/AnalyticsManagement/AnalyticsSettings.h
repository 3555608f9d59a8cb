#pragma once

#include <string>

namespace AnalyticsManagement {

// The analytics services' keys and switches (designers' asset "analytics/AnalyticsSettings").
class AnalyticsSettings {
public:
    bool sendSoftCurrency = false;
    bool sendInAppParameters = false;
    std::string appsflyerDevKey;
    std::string appsflyerAppId;
    bool purchaseConnectorEnabled = false;
    bool appsflyerAdRevenueEnabled = false;
    std::string appmetricaApiKey;

    bool SendSoftCurrency() const { return sendSoftCurrency; }
    bool SendInAppParameters() const { return sendInAppParameters; }
    // An empty key is logged as an error at each read and handed out all the same.
    const std::string& AppsflyerDevKey() const;
    const std::string& AppsflyerAppId() const { return appsflyerAppId; }
    bool PurchaseConnectorEnabled() const { return purchaseConnectorEnabled; }
    bool AppsflyerAdRevenueEnabled() const { return appsflyerAdRevenueEnabled; }
    const std::string& AppmetricaApiKey() const { return appmetricaApiKey; }

    // Makes the asset type loadable from JSON and from scene fields (once).
    static void Register();
};

}  // namespace AnalyticsManagement
