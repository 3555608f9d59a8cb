/*
 * Describes how the analytics settings are read from their asset, and reports a missing dev key
 * when it is asked for.
 */
#include "Base/AnalyticsManagement/AnalyticsSettings.h"

#include "Base/Logger.h"
#include "core/FieldReader.h"
#include "core/Resources.h"

namespace AnalyticsManagement {

const std::string& AnalyticsSettings::AppsflyerDevKey() const {
    if (appsflyerDevKey.empty()) Logger::LogError(*this, "Appsflyer dev key is null or empty!");
    return appsflyerDevKey;
}

void AnalyticsSettings::Register() {
    // A second call ends here, so several callers may register without adding a second loader.
    if (Engine::Resources::HasLoader<AnalyticsSettings>()) return;
    // The quoted names are the keys looked up in the asset; renaming one here cuts it off from
    // assets already written.
    Engine::Resources::RegisterDataAsset<AnalyticsSettings>(
        "AnalyticsSettings", [](AnalyticsSettings& s, Engine::FieldReader& r) {
            r.Read("sendSoftCurrency", s.sendSoftCurrency);
            r.Read("sendInAppParameters", s.sendInAppParameters);
            r.Read("appsflyerDevKey", s.appsflyerDevKey);
            r.Read("appsflyerAppId", s.appsflyerAppId);
            r.Read("purchaseConnectorEnabled", s.purchaseConnectorEnabled);
            r.Read("appsflyerAdRevenueEnabled", s.appsflyerAdRevenueEnabled);
            r.Read("appmetricaApiKey", s.appmetricaApiKey);
        });
}

}  // namespace AnalyticsManagement
