#pragma once

namespace Engine {
class ComponentRegistry;
}

// Makes the consent package loadable: its two data assets ("UserConsentSettings",
// "UserConsentLocalization") and the window template's components (GDPRWindowController,
// HindiBlockController, hindiGlyph) with their designers' fields. Safe to call more than once;
// the manager calls it on first use.
class UserConsentAssets final {
public:
    static void Register(Engine::ComponentRegistry& registry);
    static void Register();  // into ComponentRegistry::Default()
};
