/*
 * Starts the attribution service and sends it advertisement revenue and purchases. Initialize
 * creates a scene object whose marker is the service's callback target, configures the service
 * from the settings and then starts it. Ad revenue passes through RequiredEntry and ParseRevenue,
 * which throw on a broken record before the record is changed. Purchases are handed over for
 * validation, again with the marker as the callback target.
 */
#include "Base/AnalyticsManagement/Implementors/AppsflyerImplementor.h"

#include <cmath>
#include <stdexcept>

#include "Base/AnalyticsManagement/AnalyticsMarker.h"
#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/Logger.h"
#include "core/Application.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "services/Attribution.h"
#include "services/CultureNumberFormat.h"

namespace AnalyticsManagement::Implementors {

namespace {

// An absent key and a null value are treated alike: both throw, with the whole record in the
// message. The returned reference points into data, so it must be used before that entry is
// removed.
const std::string& RequiredEntry(const Engine::AttributeMap& data, std::string_view key) {
    const Engine::AttributeMap::Value* value = data.Find(key);
    if (!value || !*value)
        throw std::invalid_argument("Advertisement revenue record has no \"" + std::string(key) +
                                    "\": " + data.ToJson());
    return **value;
}

}  // namespace

AppsflyerImplementor::AppsflyerImplementor(std::shared_ptr<const AnalyticsSettings> analyticsSettings)
    : _analyticsSettings(std::move(analyticsSettings)) {}

Engine::Task<> AppsflyerImplementor::Initialize() {
    Logger::LogInfo(*this, "Initialize start");
    Engine::Scene* scene = Engine::Scene::Active();
    if (!scene)
        throw std::logic_error("AppsflyerImplementor: there is no active scene for the callback object");
    Engine::GameObject& callbackObject = scene->CreateGameObject("Appsflyer");
    // Created before InitSDK, which is given the marker's address.
    AnalyticsMarker& marker = callbackObject.AddComponent<AnalyticsMarker>();
    _analyticsMarker = &marker;

    auto& attribution = Engine::Attribution::Service();
    const bool debug = Engine::Application::IsDebugBuild();
    attribution.InitSDK(_analyticsSettings->AppsflyerDevKey(), _analyticsSettings->AppsflyerAppId(), &marker);
    attribution.SetIsDebug(debug);
    if (_analyticsSettings->PurchaseConnectorEnabled()) {
        // The connector's options are set between its init and its build, and observing starts on
        // the built connector, so a new option belongs above BuildPurchaseConnector.
        attribution.InitPurchaseConnector(&marker, Engine::PurchaseStore::Google);
        attribution.SetPurchaseConnectorSandbox(debug);
        attribution.SetAutoLogPurchaseRevenue(
            Engine::AutoLogPurchaseRevenueOptions::AutoRenewableSubscriptions |
            Engine::AutoLogPurchaseRevenueOptions::InAppPurchases);
        attribution.SetPurchaseRevenueValidationListeners(true);
        attribution.BuildPurchaseConnector();
        attribution.StartObservingTransactions();
    }
    if (_analyticsSettings->AppsflyerAdRevenueEnabled()) {
        attribution.StartAdRevenue();
        attribution.SetAdRevenueDebug(debug);
    }
    attribution.StartSDK();
    // Set last, so a start that threw midway still reads as not initialized.
    initialized = true;
    Logger::LogInfo(*this, "Initialize finished");
    co_return;
}

// Infinities and NaN are rejected as well as unreadable text, since neither can be added to a
// revenue total. Under a culture with a decimal comma, "0,25" reads as 0.25.
double AppsflyerImplementor::ParseRevenue(std::string_view text) {
    const std::optional<double> value = Engine::CultureNumberFormat::Parse(text);
    if (!value || !std::isfinite(*value))
        throw std::invalid_argument("Advertisement revenue value \"" + std::string(text) +
                                    "\" is not a number");
    return *value;
}

void AppsflyerImplementor::SendAdRevenue(Engine::AttributeMap& data) {
    // The ad network may not name itself (a null name): the revenue still counts, with no name.
    // A record without the key at all is broken.
    const Engine::AttributeMap::Value* networkName = data.Find("networkName");
    if (!networkName)
        throw std::invalid_argument("Advertisement revenue record has no \"networkName\": " + data.ToJson());
    // Copied, because networkName points into the record and its entry is removed below.
    const std::string network = *networkName ? **networkName : std::string();
    const double revenue = ParseRevenue(RequiredEntry(data, "value"));
    // Logged after both checks and before the removals, so the line shows the complete record.
    Logger::LogInfo(*this, "Send event: af log ad revenue; Data: " + data.ToJson());
    // The network and the amount travel as fixed fields, so they are taken out of the caller's own
    // record and not repeated among the additional parameters. The currency entry is dropped
    // unread: the amount goes out as USD, so "value" has to be in dollars.
    data.Remove("networkName");
    data.Remove("value");
    data.Remove("currency");
    Engine::Attribution::Service().LogAdRevenue(
        {network, Engine::MediationNetwork::ApplovinMax, "USD", revenue}, data);
}

void AppsflyerImplementor::SendPurchase(const std::string& productName, const std::string& price,
                                        const std::string& inappType, const std::string& transactionId,
                                        const Engine::AttributeMap& commonData,
                                        const std::string& androidPurchaseDataJson,
                                        const std::string& androidPurchaseSignature,
                                        const std::string& androidPublicKey) {
    (void)productName;
    (void)inappType;
    (void)transactionId;
    (void)commonData;
    // Key, signature, purchase data and price are all strings, so the compiler would not notice
    // two of them swapped.
    Engine::Attribution::Service().ValidateAndSendInAppPurchase(androidPublicKey, androidPurchaseSignature,
                                                                androidPurchaseDataJson, price, "USD",
                                                                std::nullopt, _analyticsMarker.Get());
    Logger::LogInfo(*this, "Send event: af custom purchase.");
}

}  // namespace AnalyticsManagement::Implementors
