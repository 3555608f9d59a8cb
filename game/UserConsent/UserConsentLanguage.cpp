#include "UserConsent/UserConsentLanguage.h"

#include <vector>

#include "UserConsent/TextRtlConverter.h"
#include "text/Unicode.h"

#include "UserConsent/Utf16.h"
#include "text/ArabicShaper.h"

namespace {

// The Hebrew consent text is a fixed text of the game, already in visual order, one string per line.
constexpr std::string_view HebrewDescriptionLines[] = {
    "ינא ,וז היצקילפאב שומיש ידי לע",
    "שומישה יאנתל יתמכסה תא עיבמ",
    "רשאמו Nerio Games לש",
    ".תויטרפה תוינידמ תא יתארקש",
};
constexpr std::string_view HebrewCompanyName = "Nerio Games";

std::string ShapeArabic(std::string_view text) {
    return Engine::ArabicShaper::Shape(
        text, Engine::ArabicShaperOptions{.useDiacritics = false, .hinduDigits = true});
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replace) {
    return Engine::Unicode::FromUtf16(Utf16::ReplaceAll(
        Engine::Unicode::ToUtf16(text), Engine::Unicode::ToUtf16(find), Engine::Unicode::ToUtf16(replace)));
}

bool IsTah(char16_t c) {
    return c == u'\u0637' || (c >= u'\uFEC1' && c <= u'\uFEC4');
}

// A break "one position before" a character: none when that would fall before the start of the text.
void InsertBreakBefore(std::u16string& text, std::size_t position) {
    if (position == std::u16string::npos || position == 0) return;
    text.insert(position - 1, 1, u'\n');
}

}  // namespace

bool UserConsentLanguage::FallbackIso(std::string_view iso) const {
    const std::string_view own(languageIso);
    return iso.substr(0, iso.find('-')) == own.substr(0, own.find('-'));
}

std::string UserConsentLanguage::Prepare(const std::string& field) const {
    if (IsArabic()) return ShapeArabic(field);
    if (IsHebrew()) return TextRtlConverter::SwitchRTL(field);
    return Utf16::Trim(field);
}

std::string UserConsentLanguage::Header() const {
    return Prepare(GDPRHeader);
}
std::string UserConsentLanguage::Accept() const {
    return Prepare(GDPRAcceptButton);
}
std::string UserConsentLanguage::Terms() const {
    return Prepare(GDPRTermsButton);
}
std::string UserConsentLanguage::Privacy() const {
    return Prepare(GDPRPrivacyButton);
}

std::string UserConsentLanguage::Description(std::string_view companyName) const {
    if (IsHebrew()) return HebrewDescription(companyName);
    if (IsArabic()) return ArabicDescription(companyName);
    return Utf16::Trim(ReplaceAll(GDPRDescription, PlaceholderCompany, companyName));
}

std::string UserConsentLanguage::HebrewDescription(std::string_view companyName) const {
    std::string text;
    for (const auto line : HebrewDescriptionLines) {
        if (!text.empty()) text.push_back('\n');
        text.append(line);
    }
    return ReplaceAll(text, HebrewCompanyName, companyName);
}

// The shaped paragraph is one line in visual order: its end comes first. Breaking it into pieces and
// stacking them in reverse puts the start of the sentence on top; the breaks around the company name
// give a long name a line of its own.
std::string UserConsentLanguage::ArabicDescription(std::string_view companyName) const {
    std::u16string text =
        Engine::Unicode::ToUtf16(ShapeArabic(ReplaceAll(GDPRDescription, PlaceholderCompany, companyName)));
    const std::u16string name = Engine::Unicode::ToUtf16(companyName);
    if (!name.empty()) {
        InsertBreakBefore(text, text.find(name.front()));
        if (name.size() >= 12) {
            const auto last = text.rfind(name.back());
            if (last != std::u16string::npos) text.insert(last + 1, 1, u'\n');
        }
    }
    // The third break goes before the first Tah, which the shaper has turned into one of its
    // presentation forms; a text without a Tah gets no third break.
    std::size_t tah = 0;
    while (tah < text.size() && !IsTah(text[tah])) ++tah;
    InsertBreakBefore(text, tah < text.size() ? tah : std::u16string::npos);

    std::vector<std::u16string_view> pieces;
    const std::u16string_view all(text);
    std::size_t from = 0;
    for (auto at = all.find(u'\n'); at != std::u16string_view::npos; at = all.find(u'\n', from)) {
        pieces.push_back(all.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(all.substr(from));

    std::u16string result;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        result.append(*piece);
        result.push_back(u'\n');
    }
    return Engine::Unicode::FromUtf16(result);
}
