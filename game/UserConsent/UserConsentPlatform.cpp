#include "UserConsent/UserConsentPlatform.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace {

std::function<std::string()> operatingSystemProvider;
std::function<std::optional<UserConsentPlatform::Locale>()> defaultLocaleProvider;
std::function<std::optional<UserConsentPlatform::Locale>()> activityLocaleProvider;
bool hasActivity = true;

std::optional<UserConsentPlatform::Locale> EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return UserConsentPlatform::ParsePosixLocale(value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<UserConsentPlatform::Locale> UserConsentPlatform::ParsePosixLocale(const std::string& value) {
    std::string name = value.substr(0, value.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    Locale locale;
    const auto separator = name.find_first_of("_-");
    locale.language = name.substr(0, separator);
    if (separator != std::string::npos) locale.country = name.substr(separator + 1);
    for (auto& c : locale.language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : locale.country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (locale.language == "he") locale.language = "iw";
    if (locale.language == "id") locale.language = "in";
    if (locale.language == "yi") locale.language = "ji";
    return locale;
}

std::string UserConsentPlatform::OperatingSystem() {
    if (operatingSystemProvider) return operatingSystemProvider();
    utsname system{};
    std::string text = uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
    return text + " API-" + std::to_string(_apiLevel);
}

std::optional<UserConsentPlatform::Locale> UserConsentPlatform::DefaultLocale() {
    return defaultLocaleProvider ? defaultLocaleProvider() : EnvironmentLocale();
}

bool UserConsentPlatform::HasCurrentActivity() { return hasActivity; }

std::optional<UserConsentPlatform::Locale> UserConsentPlatform::CurrentActivityLocale() {
    if (!hasActivity) throw std::runtime_error("Attempt to read the configuration of a null activity");
    return activityLocaleProvider ? activityLocaleProvider() : EnvironmentLocale();
}

void UserConsentPlatform::SetOperatingSystemProvider(std::function<std::string()> provider) {
    operatingSystemProvider = std::move(provider);
}

void UserConsentPlatform::SetDefaultLocaleProvider(std::function<std::optional<Locale>()> provider) {
    defaultLocaleProvider = std::move(provider);
}

void UserConsentPlatform::SetCurrentActivityLocaleProvider(std::function<std::optional<Locale>()> provider,
                                                           bool activity) {
    activityLocaleProvider = std::move(provider);
    hasActivity = activity;
}

void UserConsentPlatform::ResetProviders() {
    operatingSystemProvider = nullptr;
    defaultLocaleProvider = nullptr;
    activityLocaleProvider = nullptr;
    hasActivity = true;
    _apiLevel = 34;
}
