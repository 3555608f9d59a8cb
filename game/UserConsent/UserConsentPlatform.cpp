/*
 * Passes the language detection's questions on to the engine's application layer and converts the
 * locales it returns to Java's older language codes. A missing locale stays an empty optional,
 * while a missing activity is an exception.
 */
#include "UserConsent/UserConsentPlatform.h"

#include <stdexcept>

#include "core/Application.h"

UserConsentPlatform::Locale UserConsentPlatform::AsJavaLocale(std::string language, std::string country) {
    // Other codes and the country pass through unchanged. "he" with "IL" becomes "iw" with "IL",
    // which detection lowers to "iw-il", matching a record coded "iw-IL".
    if (language == "he") language = "iw";
    if (language == "id") language = "in";
    if (language == "yi") language = "ji";
    return Locale{std::move(language), std::move(country)};
}

std::string UserConsentPlatform::OperatingSystem() {
    return Engine::Application::OperatingSystem();
}

std::optional<UserConsentPlatform::Locale> UserConsentPlatform::DefaultLocale() {
    const auto locale = Engine::Application::DefaultLocale();
    if (!locale) return std::nullopt;
    return AsJavaLocale(locale->language, locale->country);
}

std::optional<UserConsentPlatform::Locale> UserConsentPlatform::CurrentActivityLocale() {
    if (!_hasCurrentActivity)
        throw std::runtime_error("Attempt to read the configuration of a null activity");
    const auto locales = Engine::Application::ConfigurationLocales();
    if (locales.empty()) return std::nullopt;
    // Only the first locale counts; the user's further choices are not tried.
    return AsJavaLocale(locales.front().language, locales.front().country);
}

void UserConsentPlatform::OpenLink(const std::string& link) {
    Engine::Application::OpenURL(link);
}

bool UserConsentPlatform::IsDebugBuild() {
    return Engine::Application::IsDebugBuild();
}
