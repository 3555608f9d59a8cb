/*
 * Records attribution set-up and writes revenue records to a file of JSON lines. The set-up has
 * two separate sequences: InitSDK before StartSDK, and the purchase connector's steps, which a
 * small state machine keeps in order. The two record methods each build one JSON object, log it if
 * their debug flag is set, and append it.
 */
#include "services/LocalAttribution.h"

#include <fmt/format.h>

#include "core/Component.h"
#include "core/Log.h"

namespace Engine {

LocalAttribution::LocalAttribution() : _file(FileName) {}

// Only the first call takes effect; a later one leaves keys and callback object as they were.
void LocalAttribution::InitSDK(const std::string& devKey, const std::string& appId,
                               Component* callbackObject) {
    if (_initialised) {
        Log::Warning("Attribution: already initialised; the new keys are ignored");
        return;
    }
    _devKey = devKey;
    _appId = appId;
    _callbackObject = callbackObject;
    _initialised = true;
    if (_isDebug) Log::Info(fmt::format("Attribution: initialised for app '{}'", appId));
}

void LocalAttribution::StartSDK() {
    if (!_initialised) {
        Log::Error("Attribution: StartSDK called before InitSDK; tracking is not started");
        return;
    }
    _started = true;
    if (_isDebug) Log::Info("Attribution: tracking started");
}

// Guards each connector step: true when the connector is in the expected state, otherwise an error
// naming the call and false, with the state untouched. The states run None, Initialised, Built,
// Observing and no step leads back, so a second Init is refused.
bool LocalAttribution::ConnectorIs(ConnectorState expected, const char* call) const {
    if (_connectorState == expected) return true;
    Log::Error(fmt::format("Attribution: purchase connector {} called out of order; ignored", call));
    return false;
}

void LocalAttribution::InitPurchaseConnector(Component* callbackObject, PurchaseStore store) {
    if (!ConnectorIs(ConnectorState::None, "Init")) return;
    // An object already given to InitSDK keeps its place; this one only fills an empty handle.
    if (!_callbackObject) _callbackObject = callbackObject;
    _store = store;
    _connectorState = ConnectorState::Initialised;
}

// Like the other connector options, accepted only between Init and Build; after Build the stored
// value is fixed.
void LocalAttribution::SetPurchaseConnectorSandbox(bool isSandbox) {
    if (ConnectorIs(ConnectorState::Initialised, "SetIsSandbox")) _sandbox = isSandbox;
}

void LocalAttribution::SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenueOptions options) {
    if (ConnectorIs(ConnectorState::Initialised, "SetAutoLogPurchaseRevenue")) _autoLog = options;
}

void LocalAttribution::SetPurchaseRevenueValidationListeners(bool enabled) {
    if (ConnectorIs(ConnectorState::Initialised, "SetPurchaseRevenueValidationListeners"))
        _validationListeners = enabled;
}

void LocalAttribution::BuildPurchaseConnector() {
    // Closes the option phase and is the only way to the state that StartObservingTransactions
    // requires.
    if (ConnectorIs(ConnectorState::Initialised, "Build")) _connectorState = ConnectorState::Built;
}

void LocalAttribution::StartObservingTransactions() {
    if (ConnectorIs(ConnectorState::Built, "StartObservingTransactions"))
        _connectorState = ConnectorState::Observing;
}

void LocalAttribution::LogAdRevenue(const AdRevenueData& data, const AttributeMap& additionalParameters) {
    // The ordered JSON type keeps the keys in the order they are added here.
    nlohmann::ordered_json line;
    line["kind"] = "ad_revenue";
    line["monetization_network"] = data.monetizationNetwork;
    line["mediation_network"] = ToString(data.mediationNetwork);
    line["revenue"] = data.eventRevenue;
    line["currency"] = data.currencyIso4217Code;
    line["additional_parameters"] = additionalParameters.ToJsonObject();
    line["time"] = JsonLinesFile::Timestamp();
    // Follows the ad revenue debug flag, which is set apart from the general one used for
    // purchases.
    if (_adRevenueDebug)
        Log::Info(fmt::format("Attribution: ad revenue {} {} from {}", data.eventRevenue,
                              data.currencyIso4217Code, data.monetizationNetwork));
    _file.Append(line);
}

void LocalAttribution::ValidateAndSendInAppPurchase(const std::string& publicKey,
                                                    const std::string& signature,
                                                    const std::string& purchaseData, const std::string& price,
                                                    const std::string& currency,
                                                    const std::optional<AttributeMap>& additionalParameters,
                                                    Component* callbackObject) {
    // There is no store to check the signature against here; the keys stay out of the file.
    (void)publicKey;
    (void)signature;
    (void)callbackObject;
    nlohmann::ordered_json line;
    line["kind"] = "in_app_purchase";
    line["price"] = price;
    line["currency"] = currency;
    // The purchase data is stored as the string received; it is not parsed.
    line["purchase_data"] = purchaseData;
    // Absent parameters are written as null, which keeps them distinct from a map that was passed
    // but is empty.
    line["additional_parameters"] =
        additionalParameters ? additionalParameters->ToJsonObject() : nlohmann::ordered_json(nullptr);
    line["time"] = JsonLinesFile::Timestamp();
    if (_isDebug) Log::Info(fmt::format("Attribution: in-app purchase {} {}", price, currency));
    _file.Append(line);
}

}  // namespace Engine
