#include "Integration/AdsInitializer.h"

#include <stdexcept>

#include "Base/AdsManagement/AdSettings.h"
#include "Base/AdsManagement/AdsManager.h"
#include "Base/Logger.h"
#include "UserConsent/UserConsentManager.h"
#include "core/Application.h"
#include "services/AdNetwork.h"
#include "tasks/Tasks.h"

AdsInitializer::AdsInitializer(std::shared_ptr<const AdsManagement::AdSettings> adSettings,
                               AdsManagement::AdsManager& adsManager)
    : _adSettings(std::move(adSettings)), _adsManager(adsManager) {}

AdsInitializer::~AdsInitializer() = default;

Engine::Task<> AdsInitializer::Initialize() {
    auto network = Engine::AdNetwork::Shared();
    network->SetVerboseLogging(Engine::Application::IsDebugBuild());
    network->SetSdkKey(_adSettings->ApplovinSdkKey());
    network->InitializeSdk();
    if (_adSettings->ApplovinSdkKey().empty())
        Logger::LogError(*this, "[Applovin] Initialization failed! SDK key is null!");
    _sdkInitialized = network->SdkInitialized.Add(
        [this](const Engine::AdSdkConfiguration& configuration) { OnSdkInitialized(configuration); });
    network->SetIsAgeRestrictedUser(_adSettings->AgeRestricted());
    network->SetDoNotSell(_adSettings->DoNotSell());

    co_await Engine::Tasks::WaitUntil(
        [this] { return UserConsentManager::Instance().HasUserConsent() || _startFailed; });
    if (!UserConsentManager::Instance().HasUserConsent()) {
        HandleGdpr();
        co_await Engine::Tasks::WaitUntil([] { return UserConsentManager::Instance().HasUserConsent(); });
    }
    _adsManager.Initialize();
    _initialized = true;
}

void AdsInitializer::OnSdkInitialized(const Engine::AdSdkConfiguration& configuration) {
    if (!configuration.IsSuccessfullyInitialized) {
        // The start-up asks for consent itself on its next check, then goes on without the service.
        _startFailed = true;
        throw std::runtime_error("[Applovin] Initialization failed!");
    }
    HandleGdpr();
}

void AdsInitializer::HandleGdpr() {
    if (_consentRequested) return;
    _consentRequested = true;
    // With an answer stored this runs at once; otherwise in the click that accepts, after the answer
    // is saved. Either way before the wait for consent ends, so before any advertisement loads.
    UserConsentManager::Instance().HandleGdpr([] {
        Engine::AdNetwork::Service().SetHasUserConsent(UserConsentManager::Instance().HasUserConsent());
    });
}

void AdsInitializer::ShowMediationDebugger() {
    Engine::AdNetwork::Service().ShowMediationDebugger();
}
