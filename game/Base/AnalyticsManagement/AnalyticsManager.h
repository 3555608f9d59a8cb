#pragma once

#include <string>
#include <vector>

#include "di/Interfaces.h"
#include "services/AttributeMap.h"

namespace AnalyticsManagement {

class IAnalyticsImplementor;
class IRevenueAnalyticsImplementor;

namespace Implementors {
class AppmetricaImplementor;
class AppsflyerImplementor;
}  // namespace Implementors

// Fans out: events to every event adapter, advertisement revenue and purchases to every revenue
// adapter, each in list order. An adapter's error reaches the caller and the adapters after it get
// nothing for that call.
class AnalyticsManager final {
public:
    using Inject = Engine::Deps<Implementors::AppsflyerImplementor&, Implementors::AppmetricaImplementor&>;

    AnalyticsManager(Implementors::AppsflyerImplementor& appsflyerImplementor,
                     Implementors::AppmetricaImplementor& appmetricaImplementor);

    // With sendBuffer each adapter flushes right after its own send, before the next adapter.
    void SendEvent(const std::string& eventName, const Engine::AttributeMap& data, bool sendBuffer);
    // Each revenue adapter gets its own copy of the record: the attribution adapter takes entries out
    // of the map it is given, and the next adapter still needs the whole record.
    void SendAdRevenueEvent(const Engine::AttributeMap& data);
    void SendPurchase(const std::string& productName, const std::string& price, const std::string& inappType,
                      const std::string& transactionId, const Engine::AttributeMap& commonData,
                      const std::string& androidPurchaseDataJson, const std::string& androidPurchaseSignature,
                      const std::string& androidPublicKey);

private:
    std::vector<IRevenueAnalyticsImplementor*> _purchaseAnalyticsImplementors;
    std::vector<IAnalyticsImplementor*> _analyticsImplementor;
};

}  // namespace AnalyticsManagement
