/*
 * Starts the app analytics service and passes events, flushes and session changes on to it.
 * Initialize fetches the device id, activates the service with it, and waits for the activation
 * callback before it flushes the buffer and resumes the session. Purchases are turned into an
 * ordinary event and take the same path as the rest.
 */
#include "Base/AnalyticsManagement/Implementors/AppmetricaImplementor.h"

#include "Base/AnalyticsManagement/AnalyticsSettings.h"
#include "Base/DeviceInfoProvider.h"
#include "Base/Logger.h"
#include "core/Application.h"
#include "services/AppAnalytics.h"
#include "tasks/Tasks.h"

namespace AnalyticsManagement::Implementors {

AppmetricaImplementor::AppmetricaImplementor(std::shared_ptr<const AnalyticsSettings> analyticsSettings)
    : _analyticsSettings(std::move(analyticsSettings)) {}

AppmetricaImplementor::~AppmetricaImplementor() = default;

Engine::Task<> AppmetricaImplementor::Initialize() {
    auto service = Engine::AppAnalytics::SharedService();
    // Hooked up before Activate, so a callback that fires during that call is not missed. The
    // handler captures this, so the implementor must outlive the subscription.
    _activation = service->OnActivation.Add([this](const Engine::AppAnalyticsConfig&) { activated = true; });

    // The id goes into the configuration as the profile id, so activation has to wait for it.
    const std::string deviceId = co_await DeviceInfoProvider::RequestDeviceId();

    Engine::AppAnalyticsConfig config;
    config.ApiKey = _analyticsSettings->AppmetricaApiKey();
    config.AppVersion = Engine::Application::Version();
    config.SessionTimeout = SessionTimeout;
    config.LocationTracking = false;
    config.Logs = true;
    config.FirstActivationAsUpdate = false;
    config.StatisticsSending = true;
    config.UserProfileID = deviceId;
    service->Activate(config);

    // The handler above ends this wait by setting the flag; until then Initialize does not
    // complete.
    co_await Engine::Tasks::WaitWhile([this] { return !activated; });
    service->SendEventsBuffer();
    service->ResumeSession();
}

void AppmetricaImplementor::SendEvent(const std::string& eventName, const Engine::AttributeMap& data) {
    Engine::AppAnalytics::Service().ReportEvent(eventName, data);
    Logger::LogInfo(*this, "Send event: " + eventName + "; Data: " + data.ToJson());
}

void AppmetricaImplementor::SendBuffer() {
    Engine::AppAnalytics::Service().SendEventsBuffer();
}

void AppmetricaImplementor::PauseSession() {
    Engine::AppAnalytics::Service().PauseSession();
}

void AppmetricaImplementor::ResumeSession() {
    Engine::AppAnalytics::Service().ResumeSession();
}

// The transaction id comes before the purchase type here, the other way round from
// IRevenueAnalyticsImplementor; both are strings, so swapped arguments would still compile. data
// is taken by value, so the entries added below stay out of the caller's map.
void AppmetricaImplementor::SendPurchase(const std::string& productName, const std::string& price,
                                         const std::string& transactionId, const std::string& inappType,
                                         Engine::AttributeMap data,
                                         const std::string& androidPurchaseDataJson,
                                         const std::string& androidPurchaseSignature,
                                         const std::string& androidPublicKey) {
    (void)transactionId;
    (void)androidPurchaseDataJson;
    (void)androidPurchaseSignature;
    (void)androidPublicKey;
    data.Add("inapp_id", productName);
    data.Add("currency", "USD");
    data.Add("price", price);
    data.Add("inapp_type", inappType);
    SendEvent("payment_succeed", data);
}

}  // namespace AnalyticsManagement::Implementors
