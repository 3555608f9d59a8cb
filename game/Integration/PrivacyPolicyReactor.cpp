/*
 * Listens for the privacy policy command from Initialize until Dispose; outside that span the
 * command opens nothing through this class.
 */
#include "Integration/PrivacyPolicyReactor.h"

#include "Common/Commands.h"
#include "UserConsent/UserConsentManager.h"
#include "di/SignalBus.h"

namespace Integration {

PrivacyPolicyReactor::PrivacyPolicyReactor(Engine::SignalBus& signalBus) : _signalBus(signalBus) {}

void PrivacyPolicyReactor::Initialize() {
    _compositeDisposable.Add(_signalBus.GetStream<Common::Commands::PrivacyPolicy>().Subscribe(
        [] { UserConsentManager::Instance().ShowGdprWithoutConsent(); }));
}

void PrivacyPolicyReactor::Dispose() {
    _compositeDisposable.Dispose();
}

}  // namespace Integration
