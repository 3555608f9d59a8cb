/*
 * Resets the engine services and game singletons one after another, so that state held for the
 * whole process does not pass between tests. A new process-wide service needs its own line here.
 * The resource cache is not touched, so a fixture that loads resources clears it itself.
 */
#include "support/ProcessState.h"

#include "Base/DeviceInfoProvider.h"
#include "Integration/ApplicationQuitReactor.h"
#include "UserConsent/UserConsentManager.h"
#include "core/Application.h"
#include "core/Input.h"
#include "core/KeyValueStore.h"
#include "core/Time.h"
#include "render/RenderSettings.h"
#include "services/AdNetwork.h"
#include "services/AppAnalytics.h"
#include "services/Attribution.h"
#include "tasks/TaskScheduler.h"
#include "tween/Tweens.h"

namespace TestSupport {

void ResetProcessState() {
    Engine::Tweens::KillAll();
    Engine::TaskScheduler::Instance().Reset();
    Engine::KeyValueStore::ResetInstance();
    Engine::AdNetwork::Reset();
    Engine::AppAnalytics::Reset();
    Engine::Attribution::Reset();
    UserConsentManager::ResetInstance();
    DeviceInfoProvider::ResetCache();
    Integration::ApplicationQuitReactor::Reset();
    Engine::Application::Reset();
    Engine::Input::Reset();
    Engine::Time::Reset();
    Engine::RenderSettings::Reset();
}

}  // namespace TestSupport
