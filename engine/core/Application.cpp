/*
 * Answers questions about the device, system, locale and network, opens web links, and carries the
 * quit state. The system-facing answers go through replaceable functions kept in one table behind
 * a mutex; the Linux versions here are the defaults. A call copies its function under the lock and
 * runs it after letting go, so a slow or re-entrant function does not hold up the others. Reset
 * puts back the defaults and clears listeners.
 */
#include "core/Application.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "core/Input.h"
#include "core/Log.h"
#include "core/UserDataFolder.h"
#include "digest/Digest.h"

extern char** environ;

namespace Engine {

namespace {
std::string Trim(std::string s) {
    // Takes unsigned char because std::isspace is undefined for negative values, which bytes above
    // 127 can be as plain char.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// A file that is missing or cannot be read gives an empty string, which the callers treat as no
// answer.
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// Success means only that xdg-open was started; its own exit status is collected and ignored. The
// address is passed as a single argument with no shell between, so characters such as & arrive
// unchanged.
bool SpawnOpener(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc and not errno goes into the message.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::Error("Cannot open the link " + url + ": xdg-open did not start (" + std::strerror(rc) + ")");
        return false;
    }
    // Reaped aside so the browser's start never holds the frame and leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so only that case tries
        // again.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Tries the machine id first, then an identifier kept from an earlier run, and last makes a random
// one. Each path is meant to give the same answer on the next run.
std::string MachineDerivedIdentifier() {
    std::string machine = ReadFirstLine("/etc/machine-id");
    if (machine.empty()) machine = ReadFirstLine("/var/lib/dbus/machine-id");
    if (machine.size() >= 16) {
        // The machine id is meant to stay private: only a keyed hash of it leaves the device.
        const auto digest = Digest::HmacSha256("stab-the-hand device", machine);
        // Half of the 32-byte digest gives 32 hex digits, the same length as the random identifier
        // below.
        return Digest::ToHex(Digest::ByteSpan(digest).first(16));
    }
    std::string file = UserDataFolder() + "/device-id";
    std::string kept = ReadFirstLine(file);
    // A cut-off or altered file fails this test, and a new identifier is made in its place.
    if (kept.size() == 32 &&
        std::all_of(kept.begin(), kept.end(), [](char c) { return std::isxdigit((unsigned char)c); }))
        return kept;
    std::random_device device;
    std::string made;
    static const char hex[] = "0123456789abcdef";
    // Each round keeps the low four bits of a random number, which is one hex digit.
    for (int i = 0; i < 32; ++i) made += hex[device() & 15];
    // If the file cannot be created the identifier is still returned, but it is not kept for the
    // next run.
    if (CreatePrivateFile(file)) std::ofstream(file) << made << '\n';
    return made;
}

// Looks for a network interface other than loopback whose state is exactly "up". That tells of a
// working link, not that any host can be reached.
NetworkReachability DetectReachability() {
    std::error_code ec;
    // With the error code overload a missing directory gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        if (ReadFirstLine((entry.path() / "operstate").string()) == "up")
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

// Builds text such as "Linux 6.1.0 (Some Distro 12) / API-33". Parts that cannot be read are left
// out, down to plain "Linux" and the API level.
std::string DescribeSystem() {
    std::string text = "Linux";
    utsname names{};
    if (uname(&names) == 0) text = std::string(names.sysname) + " " + names.release;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string name = line.substr(12);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        if (!name.empty()) text += " (" + name + ")";
        break;
    }
    return text + " / API-" + std::to_string(Application::ApiLevel());
}

std::optional<LocaleInfo> EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even when it names no locale:
        // LC_ALL=C gives no result although LANG may hold one.
        if (value && *value) return Application::ParseLocale(value);
    }
    return std::nullopt;
}

std::vector<LocaleInfo> EnvironmentConfigurationLocales() {
    std::vector<LocaleInfo> out;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string text = list;
        // LANGUAGE is a colon-separated list in order of preference: "de:en_GB" gives de, then en
        // with GB. Empty or unusable entries are skipped. At the last entry end is the text's
        // size, so start passes it and the loop stops.
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find(':', start);
            if (end == std::string::npos) end = text.size();
            if (auto locale = Application::ParseLocale(text.substr(start, end - start)))
                out.push_back(*locale);
            start = end + 1;
        }
    }
    if (out.empty())
        if (auto locale = Application::DefaultLocale()) out.push_back(*locale);
    return out;
}

// The mutex guards every member, including the cached identifier.
struct Providers {
    std::mutex mutex;
    std::function<bool(const std::string&)> opener = SpawnOpener;
    std::function<std::string()> deviceId = MachineDerivedIdentifier;
    std::function<NetworkReachability()> reachability = DetectReachability;
    std::function<std::string()> system = DescribeSystem;
    std::function<std::optional<LocaleInfo>()> defaultLocale = EnvironmentLocale;
    std::function<std::vector<LocaleInfo>()> configurationLocales = EnvironmentConfigurationLocales;
    std::string cachedDeviceId;
};
Providers& P() {
    // Built on first use, so it is ready even for calls made while other statics are being set up.
    static Providers p;
    return p;
}
}  // namespace

bool Application::MultiTouchEnabled() {
    return Input::MultiTouchEnabled();
}
void Application::SetMultiTouchEnabled(bool value) {
    Input::SetMultiTouchEnabled(value);
}

// Accepts http and https in any letter case, followed by at least one host character. A '/', '?'
// or '#' straight after "://" means the host is empty. Control characters anywhere in the text
// refuse the link; the rest of the address is not checked.
bool Application::IsWebLink(const std::string& url) {
    std::size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    std::size_t hostStart = colon + 3;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Error("Refused to open the link '" + url + "': only http and https links are opened");
        return false;
    }
    // Copied so that the opener runs without the lock and may itself call SetUrlOpener.
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(P().mutex);
        opener = P().opener;
    }
    return opener ? opener(url) : false;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(P().mutex);
    // An empty function restores the default, so the stored opener stays callable. The other
    // provider setters follow the same rule.
    P().opener = opener ? std::move(opener) : SpawnOpener;
}

void Application::QuitWithError(std::string_view why) {
    // One line, whatever the reason's text holds.
    std::string line = "The game cannot start: " + std::string(why);
    std::replace(line.begin(), line.end(), '\n', ' ');
    Log::Error(line);
    _exitCode = 1;
    Quit();
}

void Application::RaiseQuitting() {
    if (_quittingRaised) return;
    // Set before the listeners run, so one that calls back into this method does not start a
    // second round. Only Reset allows the event again.
    _quittingRaised = true;
    Quitting.Invoke();
}

std::string Application::DeviceUniqueIdentifier() {
    std::function<std::string()> provider;
    {
        std::lock_guard lock(P().mutex);
        // The provider's answer is kept for later calls, which spares the file reads and the
        // hashing. An empty answer does not count as cached, so the provider is asked again next
        // time.
        if (!P().cachedDeviceId.empty()) return P().cachedDeviceId;
        provider = P().deviceId;
    }
    std::string id = provider();
    std::lock_guard lock(P().mutex);
    P().cachedDeviceId = id;
    return id;
}

void Application::SetDeviceIdentifierProvider(std::function<std::string()> provider) {
    std::lock_guard lock(P().mutex);
    P().deviceId = provider ? std::move(provider) : MachineDerivedIdentifier;
    // Without this the identifier of the previous provider would go on being returned.
    P().cachedDeviceId.clear();
}

NetworkReachability Application::InternetReachability() {
    std::function<NetworkReachability()> provider;
    {
        std::lock_guard lock(P().mutex);
        provider = P().reachability;
    }
    return provider();
}

void Application::SetReachabilityProvider(std::function<NetworkReachability()> provider) {
    std::lock_guard lock(P().mutex);
    P().reachability = provider ? std::move(provider) : DetectReachability;
}

std::string Application::OperatingSystem() {
    std::function<std::string()> provider;
    {
        std::lock_guard lock(P().mutex);
        provider = P().system;
    }
    return provider();
}

void Application::SetOperatingSystemProvider(std::function<std::string()> provider) {
    std::lock_guard lock(P().mutex);
    P().system = provider ? std::move(provider) : DescribeSystem;
}

std::optional<LocaleInfo> Application::DefaultLocale() {
    std::function<std::optional<LocaleInfo>()> provider;
    {
        std::lock_guard lock(P().mutex);
        provider = P().defaultLocale;
    }
    return provider();
}

std::vector<LocaleInfo> Application::ConfigurationLocales() {
    std::function<std::vector<LocaleInfo>()> provider;
    {
        std::lock_guard lock(P().mutex);
        provider = P().configurationLocales;
    }
    // Must run unlocked: the default provider can call DefaultLocale, which locks the same
    // non-recursive mutex.
    return provider();
}

void Application::SetDefaultLocaleProvider(std::function<std::optional<LocaleInfo>()> provider) {
    std::lock_guard lock(P().mutex);
    P().defaultLocale = provider ? std::move(provider) : EnvironmentLocale;
}

void Application::SetConfigurationLocalesProvider(std::function<std::vector<LocaleInfo>()> provider) {
    std::lock_guard lock(P().mutex);
    P().configurationLocales = provider ? std::move(provider) : EnvironmentConfigurationLocales;
}

// Reads names such as "de_AT.UTF-8": the encoding is cut off, leaving language "de" and country
// "AT". The country may be missing, so "de" alone is accepted with an empty one. "C" and "POSIX"
// name no language and give no result.
std::optional<LocaleInfo> Application::ParseLocale(const std::string& text) {
    std::string value = Trim(text);
    std::size_t cut = value.find_first_of(".@");
    if (cut != std::string::npos) value = value.substr(0, cut);
    if (value.empty() || value == "C" || value == "POSIX") return std::nullopt;
    std::size_t sep = value.find_first_of("_-");
    // Only the first separator splits, so a third part stays in the country text and fails the
    // letter test below, as digits do: "es_419" gives no result.
    LocaleInfo locale{value.substr(0, sep), sep == std::string::npos ? std::string() : value.substr(sep + 1)};
    auto letters = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
    };
    // The letter test passes for empty text, which lets a missing country through but calls for a
    // separate check of the language.
    if (locale.language.empty() || !letters(locale.language) || !letters(locale.country)) return std::nullopt;
    std::transform(locale.language.begin(), locale.language.end(), locale.language.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::transform(locale.country.begin(), locale.country.end(), locale.country.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return locale;
}

// Brings back the defaults and drops all listeners of the three events, so whoever still needs
// them must subscribe again.
void Application::Reset() {
    {
        std::lock_guard lock(P().mutex);
        P().opener = SpawnOpener;
        P().deviceId = MachineDerivedIdentifier;
        P().reachability = DetectReachability;
        P().system = DescribeSystem;
        P().defaultLocale = EnvironmentLocale;
        P().configurationLocales = EnvironmentConfigurationLocales;
        // Cleared together with the provider, so an identifier from a replaced one does not
        // outlive the reset.
        P().cachedDeviceId.clear();
    }
    _targetFrameRate = -1;
    _vSyncCount = 1;
    _quitRequested = false;
    _exitCode = 0;
    _quittingRaised = false;
    _apiLevel = 33;
    PauseChanged.Clear();
    FocusChanged.Clear();
    Quitting.Clear();
    Input::SetMultiTouchEnabled(true);
}

}  // namespace Engine
