/*
 * Tests what Application offers around the game: opening links, finding the locale, naming the
 * system and the device, and running the loop until quit. Its state is static, so the fixture
 * resets it after each test to keep one test's settings out of the next. Where a result depends on
 * environment variables, EnvVar sets them for a scope and puts the old values back.
 */
#include "core/Application.h"
#include "core/EngineLoop.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/UserDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Sets an environment variable for the scope of a test.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : _name(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        // A null value means the variable is to be absent, which is not the same as empty.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Kept as a bare pointer, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    // Holds nothing if the variable was unset before, in which case the destructor removes it
    // again.
    std::optional<std::string> _old;
};
}  // namespace

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::Reset(); }
};

TEST_F(ApplicationTest, OpensWebLinksWithTheDesktopOpenerAndNoShell) {
    fs::path dir = fs::temp_directory_path() / ("opener_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        // This fake opener writes the number of its arguments and then each argument, every one
        // followed by a bar. It writes to a temporary name and renames the file when done, so the
        // waiting loop below cannot pick up a half-written record.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '"
               << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // The test's folder goes first, so its xdg-open is found ahead of an installed one.
    std::string path = dir.string() + ":" + std::getenv("PATH");
    EnvVar pathVar("PATH", path.c_str());

    // Shell syntax in a link is just text: one argument, nothing run.
    const std::string url = "https://example.com/terms?a=1&b=$(touch /tmp/x) 'q'";
    ASSERT_TRUE(Application::OpenURL(url));
    // The opener may still be running when OpenURL returns, so wait for its record, up to about
    // 200 * 10 ms = 2 seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    // The leading 1 is the argument count: the spaces and quotes in the link did not split it.
    EXPECT_EQ(got, "1|" + url + "|");
    fs::remove_all(dir);
}

TEST_F(ApplicationTest, RefusesAnythingButHttpAndHttps) {
    std::vector<std::string> opened;
    // Records each link that gets past the check instead of opening it, so the list must stay
    // empty through the refused ones.
    Application::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    // Besides other schemes, the rows cover links without a host, text or a dash ahead of the
    // scheme, and a line break inside an otherwise valid link.
    const char* refused[] = {"",
                             "javascript:alert(1)",
                             "file:///etc/passwd",
                             "ftp://example.com",
                             "mailto:someone@example.com",
                             "http://",
                             "https:///path",
                             "xdg-open https://example.com",
                             "-https://example.com",
                             "https://example.com/\nsecond"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url));
        EXPECT_TRUE(log.Contains("only http and https links are opened", LogLevel::Error));
    }
    EXPECT_TRUE(opened.empty());
    // The scheme is compared without regard to case.
    EXPECT_TRUE(Application::OpenURL("HTTPS://Example.com/privacy"));
    EXPECT_TRUE(Application::OpenURL("http://example.com"));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ApplicationTest, LocaleComesFromTheFirstSetVariable) {
    struct Case {
        // A null leaves the variable unset. LC_ALL wins over LC_MESSAGES, and that over LANG.
        // Encoding and modifier are cut off, so ar_EG.UTF-8@latin gives ar and EG, while C and
        // POSIX name no language and give no locale.
        const char* all;
        const char* messages;
        const char* lang;
        std::optional<LocaleInfo> expected;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", LocaleInfo{"de", "DE"}},
        {nullptr, "pt_BR", "de_DE.UTF-8", LocaleInfo{"pt", "BR"}},
        {"ar_EG.UTF-8@latin", "pt_BR", "de_DE", LocaleInfo{"ar", "EG"}},
        {nullptr, nullptr, "th", LocaleInfo{"th", ""}},
        {nullptr, nullptr, "C.UTF-8", std::nullopt},
        {nullptr, nullptr, "POSIX", std::nullopt},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        // LANGUAGE is removed as well, because it feeds ConfigurationLocales and a value from the
        // surrounding shell would change the first entry.
        EnvVar all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang),
            language("LANGUAGE", nullptr);
        EXPECT_EQ(Application::DefaultLocale(), c.expected);
        std::vector<LocaleInfo> config = Application::ConfigurationLocales();
        // An empty list is turned into nullopt to match the rows that expect no locale.
        EXPECT_EQ(config.empty() ? std::nullopt : std::optional<LocaleInfo>(config.front()), c.expected);
    }
    // LANGUAGE holds a list separated by colons and takes the place of LANG: en_US is in neither
    // of the two results.
    EnvVar lang("LANG", "en_US.UTF-8"), language("LANGUAGE", "hi_IN:en");
    auto config = Application::ConfigurationLocales();
    ASSERT_EQ(config.size(), 2u);
    EXPECT_EQ(config[0].Tag(), "hi-IN");
    EXPECT_EQ(config[1].Tag(), "en");
}

TEST_F(ApplicationTest, OperatingSystemNamesTheApiLevelAndProvidersCanFail) {
    Application::SetApiLevel(23);
    EXPECT_NE(Application::OperatingSystem().find(" API-23"), std::string::npos)
        << Application::OperatingSystem();
    Application::SetOperatingSystemProvider([] { return std::string("Linux 6.1 (Debian)"); });
    // An installed provider supplies the whole text; the API level set above is not added to it.
    EXPECT_EQ(Application::OperatingSystem().find("API-"), std::string::npos);
    Application::SetOperatingSystemProvider(
        []() -> std::string { throw std::runtime_error("no system service"); });
    // An exception from a provider reaches the caller, so code that asks for these values has to
    // be ready for it.
    EXPECT_THROW(Application::OperatingSystem(), std::runtime_error);
    Application::SetDefaultLocaleProvider(
        []() -> std::optional<LocaleInfo> { throw std::runtime_error("no locale service"); });
    EXPECT_THROW(Application::DefaultLocale(), std::runtime_error);
}

TEST_F(ApplicationTest, DeviceIdentifierIsStableAndHidesTheMachineId) {
    fs::path dir = fs::temp_directory_path() / ("device_" + std::to_string(::getpid()));
    SetUserDataFolder(dir.string());  // where a machine without an id keeps its own
    std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    Application::Reset();
    // The id must be the same after a Reset, so one made up afresh each time would fail here.
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    std::ifstream machine("/etc/machine-id");
    std::string raw;
    std::getline(machine, raw);
    // Some machines have no such file; the line is then empty and there is nothing to compare.
    if (!raw.empty()) {
        EXPECT_NE(id, raw);
    }
    Application::SetDeviceIdentifierProvider([] { return std::string("test-device"); });
    // A provider's text is returned as it is, not brought to 32 characters.
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), "test-device");
    // Cleared before the folder is deleted, so that later tests are not left pointing at a missing
    // directory.
    SetUserDataFolder("");
    fs::remove_all(dir);
}

TEST_F(ApplicationTest, RunStopsOnQuitAndRaisesQuittingOnce) {
    EngineLoop loop;
    int quitting = 0, frames = 0;
    // The connection has to be kept, as the handler is dropped together with it.
    Connection counting = Application::Quitting.Add([&] { ++quitting; });
    struct Counter : IEngineSystem {
        int* frames;
        void OnUpdate() override {
            // Quit is called inside the third update, and the count stays at 3: Run starts no
            // further frame.
            if (++*frames == 3) Application::Quit();
        }
    } counter;
    counter.frames = &frames;
    loop.AddSystem(counter, 0);
    // No waiting for the display and a high target rate keep these frames short.
    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(1000);
    loop.Run();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(quitting, 1);
    // Run has already raised the event by now, and a second raise must not reach the handlers.
    Application::RaiseQuitting();
    EXPECT_EQ(quitting, 1);
}

TEST_F(ApplicationTest, MultiTouchSwitchIsTheInputOne) {
    // Set through Application and read through Input, then the other way round after Reset, which
    // turns it back on.
    Application::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::MultiTouchEnabled());
    Application::Reset();
    EXPECT_TRUE(Application::MultiTouchEnabled());
}
