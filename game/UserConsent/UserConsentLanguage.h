#pragma once

#include <string>
#include <string_view>

// One language of the consent window (designers' data). Each text getter prepares its field for the
// script: Arabic shaped into presentation forms, Hebrew reversed into visual order, the rest trimmed.
struct UserConsentLanguage {
    static constexpr std::string_view PlaceholderCompany = "<companyname>";
    static constexpr std::string_view ArabicIso = "ar";
    static constexpr std::string_view ThaiIso = "th";
    static constexpr std::string_view HebrewIso = "iw-IL";
    static constexpr std::string_view HindiIso = "hi";

    std::string languageIso;
    std::string GDPRDescription;
    std::string GDPRAcceptButton;
    std::string GDPRHeader;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;

    // Exact comparisons, with case.
    bool IsArabic() const { return languageIso == ArabicIso; }
    bool IsHebrew() const { return languageIso == HebrewIso; }
    bool IsHindi() const { return languageIso == HindiIso; }
    bool IsThai() const { return languageIso == ThaiIso; }
    bool GoesOverflow() const { return IsArabic() || IsHebrew(); }

    // Same base language: the parts before the first "-" are equal.
    bool FallbackIso(std::string_view iso) const;

    std::string Header() const;
    std::string Accept() const;
    std::string Terms() const;
    std::string Privacy() const;
    std::string Description(std::string_view companyName) const;

private:
    std::string Prepare(const std::string& field) const;
    std::string ArabicDescription(std::string_view companyName) const;
    std::string HebrewDescription(std::string_view companyName) const;
};
