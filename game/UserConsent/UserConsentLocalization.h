#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "UserConsent/UserConsentLanguage.h"

// The consent window's texts in the phone's language (designers' asset, "UserConsentLocalization").
// Loading it detects the language; every getter looks the current language up again.
class UserConsentLocalization final {
public:
    static constexpr std::string_view EnglishIso = "en-US";
    // Terms and privacy labels of this many UTF-16 units or more get a line break at their last space.
    static constexpr std::size_t LongLabelLength = 18;

    // In the designers' order, which decides the fallback lookups.
    std::vector<UserConsentLanguage> localizations;
    // The detected lower-case code, or "en-US" after the fallback.
    std::string currentLanguage;

    // The load step: detect the language; when no record fits, log it and fall back to English.
    void DetectLanguage();

    std::string GetGDPRHeaderLocalized() const;
    std::string GetGDPRDescriptionLocalized(std::string_view companyName) const;
    std::string GetGDPRTermsButtonTextLocalized() const;
    std::string GetGDPRPrivacyButtonTextLocalized() const;
    std::string GetAcceptText() const;
    bool GetIsHindi() const;
    bool GetIsThai() const;
    bool IsOverflowRequired() const;

    // Exact lower-case match first, then the first record of the same base language; null when none.
    const UserConsentLanguage* FindLanguage() const;
    // visualRightToLeft: the label is right-to-left text already in visual order (Arabic, Hebrew).
    static std::string BreakLongLabel(const std::string& label, bool visualRightToLeft = false);

    // The phone's language code in lower case ("de-de"); empty when the platform gives no locale.
    // Throws when the operating-system description carries no API level.
    static std::string GetLanguageIso();
    static int GetAndroidApiLevel();

private:
    const UserConsentLanguage& CurrentLanguage() const;
};
