/*
 * Fills the consent window with texts, fonts, logo and click listeners. Initialize checks the
 * references first, then picks one of three font branches, and only afterwards writes the texts,
 * because the Hindi branch converts them on the way. The accept button can get further listeners
 * later through AddOnClickListener.
 */
#include "UserConsent/GDPRWindowController.h"

#include <stdexcept>

#include "UserConsent/HindiBlockController.h"
#include "UserConsent/UnicodeToKruti.h"
#include "UserConsent/UserConsentPlatform.h"
#include "core/GameObject.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/Text.h"

void GDPRWindowController::CheckReferences() const {
    const std::pair<const void*, const char*> references[] = {
        {_headerText, "_headerText"},       {_gdprText, "_gdprText"},
        {_termsText, "_termsText"},         {_privacyText, "_privacyText"},
        {_acceptText, "_acceptText"},       {_acceptButton, "_acceptButton"},
        {_termsButton, "_termsButton"},     {_privacyButton, "_privacyButton"},
        {thaiFont.get(), "thaiFont"},       {hindiFontChankaya.get(), "hindiFontChankaya"},
        {defaultFont.get(), "defaultFont"}, {hindiBlockController, "hindiBlockController"},
        {logoImage, "logoImage"},           {isoIosText, "isoIosText"},
    };
    // Stops at the first null entry in array order, so a template with several gaps reports one of
    // them per run.
    for (const auto& [reference, name] : references)
        if (!reference)
            throw std::runtime_error("GDPRWindowController on '" + GetGameObject().Name() + "': " + name +
                                     " is not set in the template");
}

void GDPRWindowController::Initialize(std::function<void()> onAccept, std::string headerText,
                                      std::string mainText, std::string termsButton,
                                      std::string privacyButton, std::string linkTerms,
                                      std::string linkPrivacy, std::string accept, bool isHindi,
                                      bool goesOverflow, bool isThai, std::string companyName,
                                      std::shared_ptr<Engine::Sprite> companyLogo) {
    // Comes before the first change, so a template with a gap throws while the window is still
    // untouched.
    CheckReferences();
    logoImage->SetSprite(std::move(companyLogo));

    // Hindi wins over Thai.
    if (isHindi) {
        // _gdprText is left out here because its object is switched off below; it still receives
        // the unconverted mainText, which stays hidden.
        for (Engine::UI::Text* view : {_headerText, _termsText, _privacyText, _acceptText})
            view->SetFont(hindiFontChankaya);
        // The Hindi font expects the legacy encoding, so font and conversion belong together:
        // changing one without the other gives unreadable labels.
        headerText = UnicodeToKruti::Convert(headerText);
        termsButton = UnicodeToKruti::Convert(termsButton);
        privacyButton = UnicodeToKruti::Convert(privacyButton);
        accept = UnicodeToKruti::Convert(accept);
        // The block's fixed sentences take the place of the consent text.
        hindiBlockController->GetGameObject().SetActive(true);
        // The name is passed on without conversion, unlike the labels, and no other branch uses
        // it.
        hindiBlockController->SetCompanyName(companyName);
        _gdprText->GetGameObject().SetActive(false);
    } else if (isThai) {
        for (Engine::UI::Text* view : {_headerText, _gdprText, _termsText, _privacyText, _acceptText})
            view->SetFont(thaiFont);
        _headerText->SetFontSizeMax(ThaiHeaderMaxSize);
        _gdprText->SetFontSizeMax(ThaiMainTextMaxSize);
        _acceptText->SetFontSizeMax(ThaiAcceptMaxSize);
        _termsText->SetFontSize(ThaiLinkLabelSize);
        _privacyText->SetFontSize(ThaiLinkLabelSize);
    } else {
        // The fonts are set here too, so the result does not depend on the fonts the template came
        // with.
        for (Engine::UI::Text* view : {_headerText, _gdprText, _termsText, _privacyText, _acceptText})
            view->SetFont(defaultFont);
    }
    // Arabic and Hebrew come with their own line breaks, in visual order.
    if (goesOverflow) _gdprText->SetEnableWordWrapping(false);

    _headerText->SetText(headerText);
    _gdprText->SetText(mainText);
    _termsText->SetText(termsButton);
    _privacyText->SetText(privacyButton);
    _acceptText->SetText(accept);

    // Added during Initialize, so a listener from a later AddOnClickListener call comes after it.
    Keep(_acceptButton->onClick.Add(std::move(onAccept)));
    // The link is moved into the lambda, which owns it and can open it long after Initialize has
    // returned.
    Keep(_privacyButton->onClick.Add(
        [link = std::move(linkPrivacy)] { UserConsentPlatform::OpenLink(link); }));
    Keep(_termsButton->onClick.Add([link = std::move(linkTerms)] { UserConsentPlatform::OpenLink(link); }));

    if (UserConsentPlatform::IsDebugBuild()) isoIosText->GetGameObject().SetActive(false);
}

void GDPRWindowController::AddOnClickListener(std::function<void()> onConfirmed) {
    // Checks the button itself, since this method does not rely on Initialize having run
    // CheckReferences.
    if (!_acceptButton)
        throw std::runtime_error("GDPRWindowController on '" + GetGameObject().Name() +
                                 "': _acceptButton is not set in the template");
    Keep(_acceptButton->onClick.Add(std::move(onConfirmed)));
}
