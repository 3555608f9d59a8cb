#pragma once

#include <optional>
#include <string>

// The phone's platform classes as the language detection reads them, on top of the engine's
// Application: the operating-system description, the default locale (Locale.getDefault), and the
// current activity's first configuration locale. Codes come as java.util.Locale gives them, with
// the legacy codes for Hebrew, Indonesian and Yiddish (iw, in, ji). Tests replace the engine's
// providers, and take the current activity away here.
class UserConsentPlatform final {
public:
    struct Locale {
        std::string language;
        std::string country;
    };

    static std::string OperatingSystem();
    static std::optional<Locale> DefaultLocale();
    static bool HasCurrentActivity() { return _hasCurrentActivity; }
    // Throws when there is no current activity, as reading through a null one does.
    static std::optional<Locale> CurrentActivityLocale();
    static void SetHasCurrentActivity(bool value) { _hasCurrentActivity = value; }

    // Through the engine's link opening, which takes only http and https links.
    static void OpenLink(const std::string& link);
    static bool IsDebugBuild();

    static Locale AsJavaLocale(std::string language, std::string country);

private:
    static inline bool _hasCurrentActivity = true;
};
