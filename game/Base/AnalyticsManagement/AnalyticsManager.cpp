/*
 * Keeps two lists of adapters and passes each call on to one of them: events to the event list, ad
 * revenue and purchases to the revenue list. The adapters run one after another inside the call,
 * and nothing is queued here.
 */
#include "Base/AnalyticsManagement/AnalyticsManager.h"

#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"

namespace AnalyticsManagement {

// Each list holds one adapter: through this manager the Appsflyer one gets only revenue and
// purchases, the Appmetrica one only events. The lists keep plain pointers, so both adapters must
// outlive the manager.
AnalyticsManager::AnalyticsManager(Implementors::AppsflyerImplementor& appsflyerImplementor,
                                   Implementors::AppmetricaImplementor& appmetricaImplementor)
    : _purchaseAnalyticsImplementors{&appsflyerImplementor}, _analyticsImplementor{&appmetricaImplementor} {}

void AnalyticsManager::SendEvent(const std::string& eventName, const Engine::AttributeMap& data,
                                 bool sendBuffer) {
    for (IAnalyticsImplementor* implementor : _analyticsImplementor) {
        implementor->SendEvent(eventName, data);
        if (sendBuffer) implementor->SendBuffer();
    }
}

void AnalyticsManager::SendAdRevenueEvent(const Engine::AttributeMap& data) {
    for (IRevenueAnalyticsImplementor* implementor : _purchaseAnalyticsImplementors) {
        Engine::AttributeMap copy = data;
        implementor->SendAdRevenue(copy);
    }
}

void AnalyticsManager::SendPurchase(const std::string& productName, const std::string& price,
                                    const std::string& inappType, const std::string& transactionId,
                                    const Engine::AttributeMap& commonData,
                                    const std::string& androidPurchaseDataJson,
                                    const std::string& androidPurchaseSignature,
                                    const std::string& androidPublicKey) {
    // The common data goes by const reference, so the adapters can share it without the copies
    // that ad revenue needs.
    for (IRevenueAnalyticsImplementor* implementor : _purchaseAnalyticsImplementors)
        implementor->SendPurchase(productName, price, inappType, transactionId, commonData,
                                  androidPurchaseDataJson, androidPurchaseSignature, androidPublicKey);
}

}  // namespace AnalyticsManagement
