/*
 * Runs the consent flow from the stored answer to the window and back. Creating the manager
 * registers the asset readers, loads settings and texts, and notes whether an answer exists;
 * HandleGdpr then either calls back at once or opens the window. ShowWindow serves both the
 * question and the information page, and the forConsent flag decides whether accepting also saves
 * the answer. The window needs an active scene, and the caller's callback is added after the
 * accept handler.
 */
#include "UserConsent/UserConsentManager.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "UserConsent/GDPRWindowController.h"
#include "UserConsent/UserConsentAssets.h"
#include "UserConsent/UserConsentLocalization.h"
#include "UserConsent/UserConsentLog.h"
#include "UserConsent/UserConsentSettings.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"

std::shared_ptr<UserConsentManager> UserConsentManager::instance;

namespace {

std::string AssetPath(std::string_view name) {
    return std::string(UserConsentManager::AssetFolder) + std::string(name) + ".json";
}

// A stored value of 0 or below is no consent; the game never writes one, so it is taken as no
// answer at all rather than leaving the start-up waiting for a window that never opens.
bool AnswerStored() {
    auto& store = Engine::KeyValueStore::Instance();
    return store.HasKey(UserConsentManager::ConsentKey) &&
           store.GetInt(UserConsentManager::ConsentKey, 0) > 0;
}

}  // namespace

UserConsentManager& UserConsentManager::Instance() {
    // The constructor is private, so std::make_shared cannot be used. If it throws, instance stays
    // empty and the next call tries again.
    if (!instance) instance = std::shared_ptr<UserConsentManager>(new UserConsentManager());
    return *instance;
}

void UserConsentManager::ResetInstance() {
    // The next Instance call runs the constructor again and so rereads the stored answer. Windows
    // still open hold only a weak reference to the old manager.
    instance.reset();
}

UserConsentManager::UserConsentManager() {
    // Must precede the loads below, which need the readers it installs.
    UserConsentAssets::Register();
    _userConsentSettings = Engine::Resources::Load<UserConsentSettings>(AssetPath(GDPRSettingsFileName));
    _userConsentLocalization =
        Engine::Resources::Load<UserConsentLocalization>(AssetPath(GDPRLocalizationFileName));
    // Taken once at creation. SetConsent does not change it, so it keeps telling whether an answer
    // existed when the manager was made.
    _noAnsweredBefore = !AnswerStored();
    Engine::Log::Info(fmt::format("{}{}.{} version initialized!\nGDPR answer was received: {}.",
                                  UserConsentLog::Prefix, ManagerVersion.major, ManagerVersion.minor,
                                  _noAnsweredBefore ? "False" : "True"));
}

void UserConsentManager::HandleGdpr(std::function<void()> onConfirmed) {
    // Rejected before anything is shown, since an empty callback would leave the start-up with
    // nothing to continue it.
    if (!onConfirmed) throw std::invalid_argument("UserConsentManager::HandleGdpr needs a callback");
    _hasUserConsent = Engine::KeyValueStore::Instance().GetInt(ConsentKey, 0) > 0;
    if (_noAnsweredBefore) {
        ShowWindow(true, std::move(onConfirmed));
    } else {
        onConfirmed();
    }
}

void UserConsentManager::ShowGdprWithoutConsent() {
    ShowWindow(false, nullptr);
}

GDPRWindowController& UserConsentManager::ShowWindow(bool forConsent, std::function<void()> callback) {
    Engine::Scene* scene = Engine::Scene::Active();
    if (!scene)
        throw std::logic_error(UserConsentLog::Prefix + "there is no active scene to open the window in");
    const UserConsentSettings& settings = *_userConsentSettings;
    Engine::GameObject& root = scene->Instantiate(*settings.PopupPrefab(), nullptr);
    // The search covers the root object only, so the template must carry the controller there.
    auto* window = root.GetComponent<GDPRWindowController>();
    if (!window)
        throw std::runtime_error(UserConsentLog::Prefix + "the window template '" +
                                 settings.PopupPrefab()->Source() +
                                 "' has no GDPRWindowController at its root");

    const UserConsentLocalization& texts = *_userConsentLocalization;
    std::string header = texts.GetGDPRHeaderLocalized();
    std::string mainText = texts.GetGDPRDescriptionLocalized(settings.CompanyName());
    std::string terms = texts.GetGDPRTermsButtonTextLocalized();
    std::string privacy = texts.GetGDPRPrivacyButtonTextLocalized();
    std::string accept = texts.GetAcceptText();

    // The window's object is destroyed at the end of the frame, so the listeners after this one still run.
    std::weak_ptr<UserConsentManager> self = instance;
    Engine::Handle<Engine::GameObject> windowObject(&root);
    // The weak pointer keeps an open window from prolonging the manager's life. If the manager is
    // gone, accepting saves nothing but still closes the window.
    auto onAccept = [self, windowObject, forConsent] {
        if (forConsent)
            if (auto manager = self.lock()) manager->SetConsent();
        Engine::Destroy(windowObject);
    };

    window->Initialize(std::move(onAccept), std::move(header), std::move(mainText), std::move(terms),
                       std::move(privacy), settings.TermsLink(), settings.PrivacyLink(), std::move(accept),
                       texts.GetIsHindi(), texts.IsOverflowRequired(), texts.GetIsThai(),
                       settings.CompanyName(), settings.CompanyLogo());
    // Added after Initialize has received onAccept, so that the callback finds the consent already
    // saved. The information page passes none.
    if (callback) window->AddOnClickListener(std::move(callback));
    return *window;
}

void UserConsentManager::SetConsent() {
    auto& store = Engine::KeyValueStore::Instance();
    // Any value above 0 counts as consent when read back, so 1 satisfies both AnswerStored and
    // HandleGdpr.
    store.SetInt(ConsentKey, 1);
    store.Save();
    _hasUserConsent = true;
}
