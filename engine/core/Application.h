#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"

namespace Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// A language and optional country, as "de" + "DE".
struct LocaleInfo {
    std::string language;
    std::string country;
    // "de-DE", or "de" without a country.
    std::string Tag() const { return country.empty() ? language : language + "-" + country; }
    friend bool operator==(const LocaleInfo&, const LocaleInfo&) = default;
};

// Application-wide services and facts about the device. The platform window raises the pause, focus
// and quit events; the device facts come from providers that tests (and ports) replace.
class Application {
public:
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    // 0: no vertical sync (the loop paces to the target frame rate), 1: every refresh.
    static int VSyncCount() { return _vSyncCount; }
    static void SetVSyncCount(int count) { _vSyncCount = count < 0 ? 0 : count; }
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);

    // Opens an http or https link in the desktop's browser (xdg-open, started without a shell).
    // Anything else is refused and logged. True when the opener was started.
    static bool OpenURL(const std::string& url);
    static bool IsWebLink(const std::string& url);
    // Replaces how an accepted link is opened (tests; other platforms).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static inline Event<bool> PauseChanged;  // true when the game goes to the background
    static inline Event<bool> FocusChanged;  // true when it has the focus again
    static inline Event<> Quitting;          // once, before the game closes
    static void RaisePause(bool paused) { PauseChanged.Invoke(paused); }
    static void RaiseFocus(bool focused) { FocusChanged.Invoke(focused); }
    // Asks the loop to end; it raises Quitting when it stops.
    static void Quit() { _quitRequested = true; }
    static bool QuitRequested() { return _quitRequested; }
    // A start-up that cannot go on: the one line "The game cannot start: <why>", then the loop
    // ends and the process leaves with ExitCode() 1.
    static void QuitWithError(std::string_view why);
    static int ExitCode() { return _exitCode; }
    static void RaiseQuitting();

    static const std::string& Version() { return _version; }
    static void SetVersion(std::string version) { _version = std::move(version); }
    static bool IsDebugBuild() { return _debugBuild; }
    static void SetDebugBuild(bool value) { _debugBuild = value; }

    // Stable per machine and game: derived from /etc/machine-id (never the raw id), else a random id
    // kept in the user data folder.
    static std::string DeviceUniqueIdentifier();
    static void SetDeviceIdentifierProvider(std::function<std::string()> provider);
    static NetworkReachability InternetReachability();
    static void SetReachabilityProvider(std::function<NetworkReachability()> provider);

    // "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12) / API-33": the kernel, the distribution and the
    // platform API level, a setting of this layer. A provider may throw, as a platform query can fail.
    static std::string OperatingSystem();
    static int ApiLevel() { return _apiLevel; }
    static void SetApiLevel(int level) { _apiLevel = level; }
    static void SetOperatingSystemProvider(std::function<std::string()> provider);

    // The platform's default locale: from LC_ALL, LC_MESSAGES or LANG, the first that is set ("C" and
    // "POSIX" count as none). nullopt when there is none.
    static std::optional<LocaleInfo> DefaultLocale();
    // The locales of the current configuration, in preference order: LANGUAGE ("de:en") when set,
    // else the default locale.
    static std::vector<LocaleInfo> ConfigurationLocales();
    static void SetDefaultLocaleProvider(std::function<std::optional<LocaleInfo>()> provider);
    static void SetConfigurationLocalesProvider(std::function<std::vector<LocaleInfo>()> provider);
    // "de_DE.UTF-8@euro" -> {de, DE}; nullopt for an empty, "C" or "POSIX" value.
    static std::optional<LocaleInfo> ParseLocale(const std::string& text);

    // Back to the defaults: providers, settings, events and the quit request (tests).
    static void Reset();

private:
    static inline int _targetFrameRate = -1;
    static inline int _vSyncCount = 1;
    static inline bool _quitRequested = false;
    static inline int _exitCode = 0;
    static inline bool _quittingRaised = false;
    static inline std::string _version = "1.0.0";
#ifdef NDEBUG
    static inline bool _debugBuild = false;
#else
    static inline bool _debugBuild = true;
#endif
    static inline int _apiLevel = 33;
};

}  // namespace Engine
