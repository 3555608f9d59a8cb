#pragma once

#include <string>

#include "core/Handle.h"
#include "services/IAttributionService.h"
#include "services/JsonLinesFile.h"

namespace Engine {

// The embedded attribution service: keeps its set-up state and appends every revenue record (each
// advertisement impression's revenue and each purchase sent for validation) to
// "attribution_revenue.jsonl" in the user data folder, one JSON line each. Calls made out of order
// are logged as errors and ignored; in debug mode each record is also logged.
class LocalAttribution final : public IAttributionService {
public:
    static constexpr const char* FileName = "attribution_revenue.jsonl";

    enum class ConnectorState { None, Initialised, Built, Observing };

    LocalAttribution();

    void InitSDK(const std::string& devKey, const std::string& appId, Component* callbackObject) override;
    void SetIsDebug(bool isDebug) override { _isDebug = isDebug; }
    void StartSDK() override;
    bool IsStarted() const override { return _started; }

    void InitPurchaseConnector(Component* callbackObject, PurchaseStore store) override;
    void SetPurchaseConnectorSandbox(bool isSandbox) override;
    void SetAutoLogPurchaseRevenue(AutoLogPurchaseRevenueOptions options) override;
    void SetPurchaseRevenueValidationListeners(bool enabled) override;
    void BuildPurchaseConnector() override;
    void StartObservingTransactions() override;

    void StartAdRevenue() override { _adRevenueStarted = true; }
    void SetAdRevenueDebug(bool isDebug) override { _adRevenueDebug = isDebug; }
    void LogAdRevenue(const AdRevenueData& data, const AttributeMap& additionalParameters) override;

    void ValidateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                      const std::string& purchaseData, const std::string& price,
                                      const std::string& currency,
                                      const std::optional<AttributeMap>& additionalParameters,
                                      Component* callbackObject) override;

    // What the set-up left (tests and the debug overlay read it).
    bool IsDebug() const { return _isDebug; }
    const std::string& DevKey() const { return _devKey; }
    const std::string& AppId() const { return _appId; }
    Component* CallbackObject() const { return _callbackObject.Get(); }
    ConnectorState PurchaseConnectorState() const { return _connectorState; }
    PurchaseStore Store() const { return _store; }
    bool IsPurchaseConnectorSandbox() const { return _sandbox; }
    AutoLogPurchaseRevenueOptions AutoLogPurchaseRevenue() const { return _autoLog; }
    bool PurchaseRevenueValidationListeners() const { return _validationListeners; }
    bool IsAdRevenueStarted() const { return _adRevenueStarted; }
    bool IsAdRevenueDebug() const { return _adRevenueDebug; }
    std::string FilePath() const { return _file.Path(); }

private:
    bool ConnectorIs(ConnectorState expected, const char* call) const;

    JsonLinesFile _file;
    std::string _devKey;
    std::string _appId;
    Handle<Component> _callbackObject;
    bool _initialised = false;
    bool _isDebug = false;
    bool _started = false;
    ConnectorState _connectorState = ConnectorState::None;
    PurchaseStore _store = PurchaseStore::Google;
    bool _sandbox = false;
    AutoLogPurchaseRevenueOptions _autoLog = AutoLogPurchaseRevenueOptions::Disabled;
    bool _validationListeners = false;
    bool _adRevenueStarted = false;
    bool _adRevenueDebug = false;
};

}  // namespace Engine
