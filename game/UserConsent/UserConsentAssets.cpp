/*
 * Teaches the engine's loaders how to read the consent data and the components of the window
 * template. Register only installs the field readers; they run later, when an asset or a template
 * is loaded, so registration has to come before the first load. The readers also check the data:
 * the texts need a record whose base language is "en", and the settings need a company name and a
 * window template, while a logo that fails to load is tolerated. Reading the texts ends with
 * language detection, so a loaded localization already has its current language chosen.
 */
#include "UserConsent/UserConsentAssets.h"

#include "UserConsent/GDPRWindowController.h"
#include "UserConsent/HindiBlockController.h"
#include "UserConsent/UserConsentLocalization.h"
#include "UserConsent/UserConsentSettings.h"
#include "UserConsent/hindiGlyph.h"
#include "core/AssetError.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/UIComponents.h"
#include "render/RenderTypes.h"
#include "render/Sprite.h"
#include "text/FontAsset.h"

namespace {

// Font assets have no default state for the generic asset reading, so they are read by hand.
void ReadFont(Engine::FieldReader& r, std::string_view field, std::shared_ptr<Engine::FontAsset>& out) {
    const nlohmann::json* value = r.Raw(field);
    // An absent or null field leaves the caller's pointer as it was, so a font is optional here.
    if (!value || value->is_null()) return;
    // The code below takes "asset" as a string without testing again, so it counts on Fail not
    // returning.
    if (!value->is_object() || !value->contains("asset") || !(*value)["asset"].is_string())
        r.Fail(field,
               "expected {\"asset\": \"fonts/....json\"}, got " + Engine::FieldReader::Describe(*value));
    const std::string path = (*value)["asset"].get<std::string>();
    try {
        out = Engine::Resources::Load<Engine::FontAsset>(path);
    } catch (const Engine::AssetError& e) {
        // The load error is reported again through the reader, which ties it to the field that
        // named the font.
        r.Fail(field, "cannot load font asset '" + path + "': " + e.what());
    }
}

void RegisterDataAssets() {
    // The "localizations" list below is read record by record through this reader.
    Engine::FieldReader::RegisterStruct<UserConsentLanguage>(
        [](UserConsentLanguage& l, Engine::FieldReader& r) {
            r.Read("languageIso", l.languageIso);
            r.Read("GDPRDescription", l.GDPRDescription);
            r.Read("GDPRAcceptButton", l.GDPRAcceptButton);
            r.Read("GDPRHeader", l.GDPRHeader);
            r.Read("GDPRTermsButton", l.GDPRTermsButton);
            r.Read("GDPRPrivacyButton", l.GDPRPrivacyButton);
        });
    Engine::Resources::RegisterDataAsset<UserConsentLocalization>(
        "UserConsentLocalization", [](UserConsentLocalization& asset, Engine::FieldReader& r) {
            r.Read("localizations", asset.localizations);
            r.Read("currentLanguage", asset.currentLanguage);
            bool english = false;
            // FallbackIso compares whole base codes with case, so "en", "en-US" and "en-GB" pass,
            // while "EN-US" and "eng" do not. DetectLanguage falls back by the same comparison, so
            // a list that passes here always gives it a record.
            for (const auto& language : asset.localizations) english |= language.FallbackIso("en");
            if (!english)
                r.Fail("localizations",
                       "no language whose code begins with \"en\", so the English fallback has no texts");
            // Has to come last: detection searches the records read above. It normally overwrites
            // the currentLanguage read from the asset; that value counts only when reading the
            // phone's language throws.
            asset.DetectLanguage();
        });
    Engine::Resources::RegisterDataAsset<UserConsentSettings>(
        "UserConsentSettings", [](UserConsentSettings& settings, Engine::FieldReader& r) {
            r.Read("termsLink", settings.termsLink);
            r.Read("privacyLink", settings.privacyLink);
            r.Read("companyName", settings.companyName);
            try {
                r.Read("companyLogo", settings.companyLogo);
            } catch (const Engine::AssetError& e) {
                // Only decoration: the window opens without it.
                Engine::Log::Error(std::string("UserConsentSettings: the company logo is skipped: ") +
                                   e.what());
                settings.companyLogo = nullptr;
            }
            // Read outside the try block, unlike the logo: without the template there is no window
            // to show, so a load error here goes on to the caller.
            r.Read("popupPrefab", settings.popupPrefab);
            if (settings.companyName.empty()) r.Fail("companyName", "the company name must not be empty");
            if (!settings.popupPrefab) r.Fail("popupPrefab", "the window template is missing");
        });
}

}  // namespace

void UserConsentAssets::Register() {
    Register(Engine::ComponentRegistry::Default());
}

void UserConsentAssets::Register(Engine::ComponentRegistry& registry) {
    // The window template is made of UI components and loads sprites.
    if (!Engine::Resources::HasLoader<Engine::Sprite>()) Engine::RegisterRenderTypes(registry);
    Engine::UIComponents::Register(registry);
    // The settings loader stands for the whole group: RegisterDataAssets installs it together with
    // the language and localization readers. These go to the engine's shared resources, not to the
    // given registry, so a call with a second registry skips them but still registers the
    // components below.
    if (!Engine::Resources::HasLoader<UserConsentSettings>()) RegisterDataAssets();
    registry.Register<GDPRWindowController>("GDPRWindowController",
                                            [](GDPRWindowController& c, Engine::FieldReader& r) {
                                                r.Read("_headerText", c._headerText);
                                                r.Read("_gdprText", c._gdprText);
                                                r.Read("_termsText", c._termsText);
                                                r.Read("_privacyText", c._privacyText);
                                                r.Read("_acceptText", c._acceptText);
                                                r.Read("_acceptButton", c._acceptButton);
                                                r.Read("_termsButton", c._termsButton);
                                                r.Read("_privacyButton", c._privacyButton);
                                                // The three fonts go through ReadFont and are stored
                                                // as shared assets; the other fields use the
                                                // reader's generic Read.
                                                ReadFont(r, "thaiFont", c.thaiFont);
                                                ReadFont(r, "hindiFontChankaya", c.hindiFontChankaya);
                                                ReadFont(r, "defaultFont", c.defaultFont);
                                                r.Read("hindiBlockController", c.hindiBlockController);
                                                r.Read("logoImage", c.logoImage);
                                                r.Read("isoIosText", c.isoIosText);
                                            });
    registry.Register<HindiBlockController>(
        "HindiBlockController", [](HindiBlockController& c, Engine::FieldReader& r) {
            r.Read("shortCompanyNameBlock", c.shortCompanyNameBlock);
            r.Read("longCompanyNameBlock", c.longCompanyNameBlock);
            r.Read("shortCompanyNameTextView", c.shortCompanyNameTextView);
            r.Read("longCompanyNameTextView", c.longCompanyNameTextView);
        });
    registry.Register<hindiGlyph>(
        "hindiGlyph", [](hindiGlyph& c, Engine::FieldReader& r) { r.Read("hindiText", c.hindiText); });
}
