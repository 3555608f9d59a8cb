/*
 * Calls each module's type registration in turn, guarded so that only the first call does any
 * work.
 */
#include "Starting/GameTypes.h"

#include "Effects/EffectsTypes.h"
#include "Gameplay/GameplayTypes.h"
#include "Integration/IntegrationComponents.h"
#include "RenderSettingsExport/RenderSettingsTypes.h"
#include "Skins/SkinsTypes.h"
#include "Starting/GameInstaller.h"
#include "UI/ScreenComponents.h"
#include "UserConsent/UserConsentAssets.h"
#include "core/ComponentRegistry.h"

namespace Starting {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a repeated call returns at once even while they are
    // running.
    done = true;
    auto& registry = Engine::ComponentRegistry::Default();
    Gameplay::RegisterGameplayTypes();
    RenderSettingsExport::RegisterRenderSettingsTypes();
    Skins::RegisterSkinsTypes();
    Effects::RegisterEffectsTypes();
    UI::ScreenComponents::Register();
    UserConsentAssets::Register();
    Integration::IntegrationComponents::Register();
    // Only the installer is handed the registry; the other calls take none.
    GameInstaller::Register(registry);
}

}  // namespace Starting
