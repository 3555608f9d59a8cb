/*
 * Finds out which language the phone uses, picks the matching text record and hands out its texts
 * ready for the window. Detection reads the Android API level from the operating-system
 * description, takes the locale from the source that fits that level, and reduces it to a
 * lower-case code in currentLanguage. The getters hold no record of their own: they search the
 * list by currentLanguage at each call, so DetectLanguage must have run on a filled list first. A
 * failed lookup during detection switches to English, and a getter throws if even that finds
 * nothing.
 */
#include "UserConsent/UserConsentLocalization.h"

#include <stdexcept>

#include <fmt/format.h>

#include "UserConsent/UserConsentLog.h"
#include "UserConsent/UserConsentPlatform.h"
#include "text/Unicode.h"

#include "UserConsent/Utf16.h"
#include "core/Log.h"

namespace {

// Changes ASCII letters only, so the bytes of other UTF-8 characters stay intact and the result
// does not depend on the C locale.
std::string ToLower(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Returns at least one part, even for empty text, and keeps empty parts: "de-" gives "de" and "".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        parts.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

}  // namespace

void UserConsentLocalization::DetectLanguage() {
    try {
        // The assignment happens only if the call returns, so an exception leaves the old code in
        // place.
        currentLanguage = GetLanguageIso();
    } catch (const std::exception& error) {
        // The code keeps its earlier value; the lookup below falls back to English.
        Engine::Log::Error(UserConsentLog::Prefix + error.what());
    }
    if (!FindLanguage()) {
        Engine::Log::Error(UserConsentLog::Prefix + "Can't find language with iso " + currentLanguage + "!");
        // From here the lookup goes by base language: the first record in the list whose code has
        // the base "en" is used, whatever its region.
        currentLanguage = EnglishIso;
        if (!FindLanguage())
            Engine::Log::Error(UserConsentLog::Prefix +
                               "No language record starts with \"en\" to fall back on");
    }
}

int UserConsentLocalization::GetAndroidApiLevel() {
    const std::string description = UserConsentPlatform::OperatingSystem();
    for (const auto& word : Split(description, ' ')) {
        // A prefix test in any case: "API-30" passes, and splitting it gives "API" and "30". The
        // matched dash guarantees that parts[1] exists, though it may be empty.
        if (ToLower(word).rfind("api-", 0) != 0) continue;
        const auto parts = Split(word, '-');
        int level = 0;
        try {
            std::size_t used = 0;
            level = std::stoi(parts[1], &used);
            // std::stoi stops at the first character that is not a digit and would accept "30x" as
            // 30; comparing the used length rejects it. The throw lands in the handler below, as
            // do stoi's own errors for empty or overflowing text.
            if (used != parts[1].size()) throw std::invalid_argument(parts[1]);
        } catch (const std::exception&) {
            throw std::runtime_error(
                fmt::format("API level '{}' in the operating-system description '{}' is not a number",
                            parts[1], description));
        }
        Engine::Log::Info(fmt::format("{}Android system ver: {}", UserConsentLog::Prefix, level));
        return level;
    }
    throw std::runtime_error(
        fmt::format("The operating-system description '{}' has no API level", description));
}

std::string UserConsentLocalization::GetLanguageIso() {
    // Stands outside the try block, so a missing or malformed API level reaches the caller, while
    // a failure to read the locale is logged and ends in an empty code.
    const int apiLevel = GetAndroidApiLevel();
    std::string code;
    try {
        std::optional<UserConsentPlatform::Locale> locale;
        // Android 7.0 (API 24) brought per-configuration locale lists, so from that level on the
        // activity's configuration is asked instead of the process default.
        if (apiLevel < 24) {
            locale = UserConsentPlatform::DefaultLocale();
        } else {
            if (!UserConsentPlatform::HasCurrentActivity())
                Engine::Log::Error(UserConsentLog::Prefix + "Android current activity is null");
            locale = UserConsentPlatform::CurrentActivityLocale();
        }
        if (!locale) {
            Engine::Log::Info(UserConsentLog::Prefix + "locale null");
        } else {
            // An empty country leaves a trailing dash, as in "de-". The base-language lookup still
            // works, since it cuts at the first dash.
            code = locale->language + "-" + locale->country;
            Engine::Log::Info(UserConsentLog::Prefix + "Android lang: " + code);
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("{}Error! \n {}", UserConsentLog::Prefix, error.what()));
    }
    const auto parts = Split(code, '-');
    // Keeps two parts at most: "zh-Hans-CN" becomes "zh-Hans", then "zh-hans" after lowering.
    if (parts.size() >= 3) code = parts[0] + "-" + parts[1];
    code = ToLower(code);
    Engine::Log::Info(UserConsentLog::Prefix + "Lang ISO " + code);
    return code;
}

// The first pass lowers only the record's code, so "de-DE" matches "de-de". The second pass
// compares base codes: "de-at" also finds "de-DE" when no exact record exists. An empty code
// matches no record that has a base code. The pointer refers into localizations and is valid only
// while that list is unchanged.
const UserConsentLanguage* UserConsentLocalization::FindLanguage() const {
    for (const auto& language : localizations)
        if (ToLower(language.languageIso) == currentLanguage) return &language;
    for (const auto& language : localizations)
        if (language.FallbackIso(currentLanguage)) return &language;
    return nullptr;
}

const UserConsentLanguage& UserConsentLocalization::CurrentLanguage() const {
    if (const auto* language = FindLanguage()) return *language;
    throw std::runtime_error(UserConsentLog::Prefix + "No language record for '" + currentLanguage +
                             "' and none starting with \"en\" to fall back on");
}

// Splits a long button label in two. "Terms and Conditions" has 20 units, so its last space
// becomes a break and gives "Terms and" over "Conditions"; "Privacy Policy" has 14 and is only
// trimmed. A long label without a space stays on one line.
std::string UserConsentLocalization::BreakLongLabel(const std::string& label, bool visualRightToLeft) {
    std::u16string text = Engine::Unicode::ToUtf16(label);
    if (text.size() < LongLabelLength) return Engine::Unicode::FromUtf16(Utf16::Trim(text));
    if (!visualRightToLeft) {
        const auto space = text.rfind(u' ');
        if (space == std::u16string::npos) return label;
        text[space] = u'\n';
        return Engine::Unicode::FromUtf16(Utf16::Trim(text));
    }
    // Right-to-left text comes in visual order: its last space in reading order is the first one
    // here, and the words before it in reading order (the right part) make the top line.
    text = Utf16::Trim(text);
    // For "CCCCCC BBBBBB AAAAAA", read from the right, the first space is at 6: "BBBBBB AAAAAA"
    // becomes the top line and "CCCCCC" the bottom one. Trimming first keeps a leading space from
    // being taken as the break.
    const auto space = text.find(u' ');
    if (space == std::u16string::npos) return Engine::Unicode::FromUtf16(text);
    return Engine::Unicode::FromUtf16(text.substr(space + 1) + u'\n' + text.substr(0, space));
}

std::string UserConsentLocalization::GetGDPRHeaderLocalized() const {
    return CurrentLanguage().Header();
}

std::string UserConsentLocalization::GetGDPRDescriptionLocalized(std::string_view companyName) const {
    return CurrentLanguage().Description(companyName);
}

std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized() const {
    const UserConsentLanguage& language = CurrentLanguage();
    return BreakLongLabel(language.Terms(), language.IsArabic() || language.IsHebrew());
}

std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized() const {
    const UserConsentLanguage& language = CurrentLanguage();
    return BreakLongLabel(language.Privacy(), language.IsArabic() || language.IsHebrew());
}

std::string UserConsentLocalization::GetAcceptText() const {
    // Trimmed here because Accept returns the shaped Arabic and reversed Hebrew labels without
    // trimming them itself. This label gets no line break, however long it is.
    return Utf16::Trim(CurrentLanguage().Accept());
}

bool UserConsentLocalization::GetIsHindi() const {
    return CurrentLanguage().IsHindi();
}
bool UserConsentLocalization::GetIsThai() const {
    return CurrentLanguage().IsThai();
}
bool UserConsentLocalization::IsOverflowRequired() const {
    return CurrentLanguage().GoesOverflow();
}
