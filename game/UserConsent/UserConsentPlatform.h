#pragma once

#include <functional>
#include <optional>
#include <string>

// The phone's platform classes as the language detection reads them: the operating-system
// description (its "API-<level>" word), the default locale, and the current activity's first
// configuration locale. On the desktop the locale comes from LC_ALL, LC_MESSAGES or LANG and the
// API level is a setting. Every reading can be replaced, so tests reach each failure path.
class UserConsentPlatform final {
public:
    // java.util.Locale's two parts: "de_DE.UTF-8" gives "de" and "DE".
    struct Locale {
        std::string language;
        std::string country;
    };

    // The desktop's description: the kernel's name and release, then "API-<level>".
    static std::string OperatingSystem();
    // None when the environment names no locale (or "C" / "POSIX").
    static std::optional<Locale> DefaultLocale();
    static bool HasCurrentActivity();
    // Throws when there is no current activity, like reading through a null one.
    static std::optional<Locale> CurrentActivityLocale();

    static int ApiLevel() { return _apiLevel; }
    static void SetApiLevel(int level) { _apiLevel = level; }

    // Replacements for tests; an empty function restores the platform's own reading.
    static void SetOperatingSystemProvider(std::function<std::string()> provider);
    static void SetDefaultLocaleProvider(std::function<std::optional<Locale>()> provider);
    // hasActivity false: no current activity, so asking for its locale fails.
    static void SetCurrentActivityLocaleProvider(std::function<std::optional<Locale>()> provider,
                                                 bool hasActivity = true);
    static void ResetProviders();

    // "de_DE.UTF-8@euro" -> de / DE, with Java's legacy codes for Hebrew, Indonesian and Yiddish
    // (iw, in, ji), as the phone reports them.
    static std::optional<Locale> ParsePosixLocale(const std::string& value);

private:
    static inline int _apiLevel = 34;
};
