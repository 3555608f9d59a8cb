/*
 * Plays the consent flow with the real assets, a scene and a store on disk. HandleGdpr shows the
 * window and calls back on accept, or calls back at once when "cons" is above zero;
 * ShowGdprWithoutConsent shows the same window but stores nothing. The manager, the store and the
 * asset cache are process-wide, so Relaunch drops all three to act as a new process. An accepted
 * window is just marked for removal, so tests run the destroy queue before they count windows
 * again.
 */
#include "UserConsent/UserConsentManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "UserConsent/GDPRWindowController.h"
#include "UserConsent/HindiBlockController.h"
#include "UserConsent/UnicodeToKruti.h"
#include "UserConsent/UserConsentSettings.h"
#include "core/Application.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/UserDataFolder.h"
#include "gui/Button.h"
#include "gui/EventSystem.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "support/ProcessState.h"
#include "text/FontAsset.h"
#include "text/TextGenerator.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
const std::string Prefix = "[Nerio User Consent Manager] ";

class UserConsentManagerTest : public ::testing::Test {
protected:
    // The process id and the test name give each test its own folder, so test runs side by side do
    // not share a store. The folder is set before Relaunch so that the next store opens inside it.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("consent-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Engine::SetUserDataFolder(folder.string());
        TestSupport::ResetProcessState();
        // Links are recorded instead of opened, and true reports success to the caller.
        Engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        SetLocale("en", "US");
        Relaunch();
    }

    // The folder is deleted last, once the data folder setting no longer points to it.
    void TearDown() override {
        TestSupport::ResetProcessState();
        Engine::SetUserDataFolder("");
        Engine::Resources::ClearCache();
        fs::remove_all(folder);
    }

    // The description names level 34 because from level 24 on the language comes from the
    // activity's configuration, which is the provider set next. With a level below 24 these
    // locales would be ignored.
    static void SetLocale(std::string language, std::string country) {
        Engine::Application::SetOperatingSystemProvider([] { return std::string("Linux 6.1 / API-34"); });
        Engine::Application::SetConfigurationLocalesProvider([language, country] {
            return std::vector<Engine::LocaleInfo>{{language, country}};
        });
    }

    // A new process: a fresh manager, the store read again from disk, the assets loaded again.
    void Relaunch() {
        UserConsentManager::ResetInstance();
        Engine::KeyValueStore::ResetInstance();
        Engine::Resources::ClearCache();
    }

    std::vector<GDPRWindowController*> Windows() const {
        return scene.FindObjectsOfType<GDPRWindowController>();
    }
    // With no window, at(0) throws and the test ends there instead of using a bad pointer. With
    // several, the failure is recorded and the first window is returned.
    GDPRWindowController& OnlyWindow() const {
        auto windows = Windows();
        EXPECT_EQ(windows.size(), 1u);
        return *windows.at(0);
    }
    // Calls the handler directly, without layout or pointer routing; one test further down covers
    // a real press.
    static void Click(Engine::UI::Button* button) { button->onClick.Invoke(); }

    fs::path folder;
    Engine::Scene scene;
    Engine::LogCapture log;
    std::vector<std::string> opened;
};

TEST_F(UserConsentManagerTest, FirstStartWaitsForAcceptAndLaterStartsSkipTheWindow) {
    auto& manager = UserConsentManager::Instance();
    EXPECT_TRUE(
        log.Contains(Prefix + "3.1 version initialized!\nGDPR answer was received: False.", LogLevel::Info));
    EXPECT_TRUE(manager.NoAnsweredBefore());

    int confirmed = 0;
    // The callback opens a second store on the same path, so it sees what has reached the file and
    // not just the value held in memory. Calling back before saving would fail here.
    manager.HandleGdpr([&] {
        // The answer is stored and saved before the start-up hears of it.
        EXPECT_EQ(Engine::KeyValueStore(Engine::KeyValueStore::Instance().Path()).GetInt("cons"), 1);
        EXPECT_TRUE(manager.HasUserConsent());
        ++confirmed;
    });
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(manager.HasUserConsent());
    auto& window = OnlyWindow();
    // Keeps the object at hand for the check after the click. It is then marked as destroying but
    // still exists, and the reference must not be used once the queue has run.
    Engine::GameObject& windowObject = window.GetGameObject();

    Click(window._acceptButton);
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(windowObject.IsDestroying());
    scene.ProcessDestroyQueue();
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(manager.NoAnsweredBefore()) << "fixed when the manager was created";

    Relaunch();
    log.Clear();
    auto& next = UserConsentManager::Instance();
    EXPECT_TRUE(
        log.Contains(Prefix + "3.1 version initialized!\nGDPR answer was received: True.", LogLevel::Info));
    // Set by the callback and checked right after the call, which shows that with a stored answer
    // it runs before HandleGdpr returns.
    bool ranInside = false;
    next.HandleGdpr([&] { ranInside = true; });
    EXPECT_TRUE(ranInside);
    EXPECT_TRUE(next.HasUserConsent());
    EXPECT_TRUE(Windows().empty());
}

TEST_F(UserConsentManagerTest, AStoredAnswerOfZeroOrBelowStillShowsTheWindow) {
    // A stored key alone is not consent: the value has to be above zero, so both 0 and -3 must
    // still open the window.
    for (int stored : {0, -3}) {
        SCOPED_TRACE(stored);
        Engine::KeyValueStore::Instance().SetInt("cons", stored);
        // Relaunch drops the store in memory, so a value that was not saved would be lost before
        // the manager reads it.
        Engine::KeyValueStore::Instance().Save();
        Relaunch();
        log.Clear();
        auto& manager = UserConsentManager::Instance();
        EXPECT_TRUE(log.Contains("GDPR answer was received: False.", LogLevel::Info));
        bool confirmed = false;
        manager.HandleGdpr([&] { confirmed = true; });
        EXPECT_FALSE(confirmed);
        Click(OnlyWindow()._acceptButton);
        EXPECT_TRUE(confirmed);
        EXPECT_TRUE(manager.HasUserConsent());
        EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt("cons"), 1);
        // Clears the closed window, and the next line the stored answer, so the second round
        // starts like the first.
        scene.ProcessDestroyQueue();
        Engine::KeyValueStore::Instance().DeleteAll();
    }
}

TEST_F(UserConsentManagerTest, InformationPageStoresNothingAndLeavesTheConsentFlowOpen) {
    auto& manager = UserConsentManager::Instance();
    manager.ShowGdprWithoutConsent();
    Click(OnlyWindow()._acceptButton);
    scene.ProcessDestroyQueue();
    EXPECT_TRUE(Windows().empty());
    // The key must be absent, not merely zero, which shows that nothing was written at all.
    EXPECT_FALSE(Engine::KeyValueStore::Instance().HasKey("cons"));
    EXPECT_FALSE(manager.HasUserConsent());

    bool confirmed = false;
    // The information page must not count as the consent window: the start-up still waits, and
    // exactly one new window opens.
    manager.HandleGdpr([&] { confirmed = true; });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(UserConsentManagerTest, TwoInformationWindowsCloseOneByOne) {
    auto& manager = UserConsentManager::Instance();
    manager.ShowGdprWithoutConsent();
    manager.ShowGdprWithoutConsent();
    auto windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_NE(windows[0], windows[1]);
    // Remembers which window should survive. Counting alone would not notice if the first button
    // had closed the second window.
    Engine::GameObject& second = windows[1]->GetGameObject();
    Click(windows[0]->_acceptButton);
    scene.ProcessDestroyQueue();
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(&Windows()[0]->GetGameObject(), &second);
    Click(Windows()[0]->_acceptButton);
    scene.ProcessDestroyQueue();
    EXPECT_TRUE(Windows().empty());
}

TEST_F(UserConsentManagerTest, LinkButtonsOpenTheirLinksAndLeaveTheWindowOpen) {
    UserConsentManager::Instance().ShowGdprWithoutConsent();
    auto& window = OnlyWindow();
    // Checked before any click, so a warning here comes from loading and opening the window, not
    // from the links.
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "the template and the assets load clean";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    Click(window._termsButton);
    Click(window._privacyButton);
    // The first link is pressed again to show that a button works more than once while the window
    // stays open.
    Click(window._termsButton);
    scene.ProcessDestroyQueue();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.neriogames.com/terms-of-use",
                                                "https://www.neriogames.com/privacy-policy",
                                                "https://www.neriogames.com/terms-of-use"}));
    EXPECT_FALSE(window.GetGameObject().IsDestroying());
}

// Sends a press through the same routing as real input, so it also fails if something lies over
// the button or if the button has no area on screen.
TEST_F(UserConsentManagerTest, AcceptTakesAPointerPressOnTheRealButton) {
    Engine::GameObject& events = scene.CreateGameObject("EventSystem");
    events.AddComponent<Engine::EventSystem>();
    Engine::UISystem ui;
    ui.SetScreenSize({1080.f, 1920.f});
    bool confirmed = false;
    UserConsentManager::Instance().HandleGdpr([&] { confirmed = true; });
    auto& window = OnlyWindow();
    // The rectangles are worked out here; the button's centre read below would otherwise not be
    // its place on a 1080 by 1920 screen.
    ui.Layout();
    // The accept button's centre, in screen pixels with y up.
    const Engine::Rect rect = window._acceptButton->GetGameObject().GetRectTransform()->WorldRect();
    const Engine::Vector2 centre = rect.Center();
    // Down and Up share pointer 0 and the same point, which together make a click; either one
    // alone would not.
    ui.RoutePointer({Engine::PointerInput::Kind::Down, 0, centre});
    ui.RoutePointer({Engine::PointerInput::Kind::Up, 0, centre});
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(UserConsentManager::Instance().HasUserConsent());
}

struct LanguageCase {
    const char* language;
    const char* country;
    const char* header;  // before any script preparation
    bool hindi, thai, overflow;
};

TEST_F(UserConsentManagerTest, WindowTakesTheFontsAndSizesOfItsScript) {
    // A null header skips the text comparison, because those scripts change their text first;
    // other tests check the Hebrew and Hindi headers.
    const LanguageCase cases[] = {
        {"en", "GB", "Terms and Privacy", false, false, false},
        {"ar", "EG", nullptr, false, false, true},
        {"he", "IL", nullptr, false, false, true},
        {"th", "TH", nullptr, false, true, false},
        {"hi", "IN", nullptr, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetLocale(c.language, c.country);
        Relaunch();
        UserConsentManager::Instance().ShowGdprWithoutConsent();
        auto& window = OnlyWindow();
        scene.RunStartStep();
        if (c.header) {
            EXPECT_EQ(window._headerText->GetText(), c.header);
        }
        // Right-to-left texts bring their own line breaks in visual order. Wrapping them again
        // would move the start of the sentence to a lower line.
        EXPECT_EQ(window._gdprText->EnableWordWrapping(), !c.overflow);
        // For Hindi the ordinary description is switched off and the separate block takes its
        // place; exactly one of the two may be active.
        EXPECT_EQ(window._gdprText->GetGameObject().ActiveSelf(), !c.hindi);
        EXPECT_EQ(window.hindiBlockController->GetGameObject().ActiveSelf(), c.hindi);
        const auto& font = c.hindi ? window.hindiFontChankaya : c.thai ? window.thaiFont : window.defaultFont;
        EXPECT_EQ(window._headerText->Font(), font);
        EXPECT_EQ(window._acceptText->Font(), font);
        if (!c.hindi) {
            EXPECT_EQ(window._gdprText->Font(), font);
        }
        // The header sizes itself up to a maximum, so its limit is checked. The terms label has
        // automatic sizing off, so its actual size is checked instead.
        if (c.thai) {
            EXPECT_EQ(window._headerText->FontSizeMax(), 80.f);
            EXPECT_EQ(window._gdprText->FontSizeMax(), 120.f);
            EXPECT_EQ(window._acceptText->FontSizeMax(), 80.f);
            EXPECT_EQ(window._termsText->FontSize(), 80.f);
            EXPECT_EQ(window._privacyText->FontSize(), 80.f);
            EXPECT_TRUE(window._headerText->EnableAutoSizing());
            EXPECT_FALSE(window._termsText->EnableAutoSizing());
        }
        // The window must be gone before the next language opens its own, or OnlyWindow would find
        // two.
        Click(window._acceptButton);
        scene.ProcessDestroyQueue();
    }
}

TEST_F(UserConsentManagerTest, HindiWindowShowsKrutiTextsAndTheShortNameBlock) {
    SetLocale("hi", "IN");
    Relaunch();
    UserConsentManager::Instance().ShowGdprWithoutConsent();
    auto& window = OnlyWindow();
    // The template's fixed sentences hold plain Unicode until their start step runs, so the search
    // at the end of this test depends on it.
    scene.RunStartStep();
    EXPECT_EQ(window._headerText->GetText(), UnicodeToKruti::Convert("शर्तें और गोपनीयता"));
    EXPECT_EQ(window._termsText->GetText(), UnicodeToKruti::Convert("उपयोग की शर्तें"));
    // Written out as legacy codes instead of calling Convert, so a mistake in the converter cannot
    // hide by appearing on both sides.
    EXPECT_EQ(window._acceptText->GetText(), "Lohdkj djsa");
    const auto& block = *window.hindiBlockController;
    EXPECT_TRUE(block.shortCompanyNameBlock->ActiveSelf());  // "Nerio Games": 11 characters
    EXPECT_FALSE(block.longCompanyNameBlock->ActiveSelf());
    // The ordinary space in the name is replaced by a no-break space, so a comparison with a plain
    // "Nerio Games" would fail.
    EXPECT_EQ(block.shortCompanyNameTextView->GetText(), "Nerio\u00a0Games");  // kept on one line
    // The fixed sentences of the template were converted when they started.
    bool converted = false;
    // Looks for one known sentence among all the texts of the block, so the test does not depend
    // on which object holds it.
    for (auto* text : block.GetGameObject().GetComponentsInChildren<Engine::UI::Text>())
        converted |= text->GetText() == UnicodeToKruti::Convert("आपने गोपनीयता नीति पढ़ ली है।");
    EXPECT_TRUE(converted);
}

TEST_F(UserConsentManagerTest, HebrewWindowShowsTheFixedTextWithTheCompanyName) {
    SetLocale("he", "IL");
    Relaunch();
    UserConsentManager::Instance().ShowGdprWithoutConsent();
    auto& window = OnlyWindow();
    EXPECT_EQ(window._headerText->GetText(), "תויטרפו םיאנת");
    // The name sits unreversed in the middle of the reversed line, again with a no-break space.
    EXPECT_NE(window._gdprText->GetText().find("רשאמו Nerio\u00a0Games לש"), std::string::npos);
}

TEST_F(UserConsentManagerTest, DebugBuildHidesTheLanguageCodeLabel) {
    for (bool debug : {true, false}) {
        // Set before the window is opened, and each round opens a new one, so the label's state
        // comes from the current flag.
        Engine::Application::SetDebugBuild(debug);
        UserConsentManager::Instance().ShowGdprWithoutConsent();
        auto& window = OnlyWindow();
        EXPECT_EQ(window.isoIosText->GetGameObject().ActiveSelf(), !debug);
        Click(window._acceptButton);
        scene.ProcessDestroyQueue();
    }
}

// Every language of our data, laid out in the real template: each text fits its rectangle, every
// character has a glyph in the fonts the window gives it, and no button label wraps.
TEST_F(UserConsentManagerTest, EveryLanguageOfOurDataFitsTheWindow) {
    std::ifstream file(std::string(GAME_ASSETS_DIR) + "/consent/UserConsentLocalization.json");
    ASSERT_TRUE(file.good());
    const auto records = nlohmann::json::parse(file).at("localizations");
    ASSERT_GE(records.size(), 15u);
    for (const auto& record : records) {
        const std::string iso = record.at("languageIso");
        SCOPED_TRACE(iso);
        // "pt-BR" splits into "pt" and "BR". For "de", find gives npos, so substr returns the
        // whole code and the country stays empty.
        std::string language = iso.substr(0, iso.find('-'));
        const std::string country = iso.find('-') == std::string::npos ? "" : iso.substr(iso.find('-') + 1);
        // The desktop gives today's codes; the phone's legacy ones are what the records use.
        if (language == "iw") language = "he";
        if (language == "in") language = "id";
        // The locale goes in before Relaunch, so the new manager meets the language of this record
        // and not the previous one.
        SetLocale(language, country);
        Relaunch();
        UserConsentManager::Instance().ShowGdprWithoutConsent();
        auto& window = OnlyWindow();
        scene.RunStartStep();
        for (auto* text : window.GetGameObject().GetComponentsInChildren<Engine::UI::Text>()) {
            SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
            EXPECT_TRUE(text->ForceLayout().fits);
            // Shapes the final text with the font the window chose. Glyph 0 is the font's
            // missing-glyph box, so it is accepted for spaces alone. A failure here means that a
            // translation uses a character which its font lacks.
            const auto shaped = Engine::TextGenerator::Shared().Shape(text->GetText(), *text->Font());
            for (const auto& paragraph : shaped->paragraphs)
                for (const auto& glyph : paragraph.glyphs) EXPECT_TRUE(glyph.glyph != 0 || glyph.space);
        }
        // A long label brings its own line break; the layout adds none.
        for (auto* label : {window._termsText, window._privacyText, window._acceptText}) {
            SCOPED_TRACE(label->GetText());
            const auto& text = label->GetText();
            // A label without a newline is one paragraph and must give one line; a label with one
            // newline must give two. More lines than that mean the layout wrapped it as well.
            const std::size_t paragraphs = 1 + std::size_t(std::count(text.begin(), text.end(), '\n'));
            EXPECT_EQ(label->ForceLayout().lines.size(), paragraphs) << "a button label wraps";
        }
        Click(window._acceptButton);
        scene.ProcessDestroyQueue();
    }
}

TEST_F(UserConsentManagerTest, HandleGdprNeedsACallback) {
    // The missing callback is refused when the call is made, not later when the player accepts.
    EXPECT_THROW(UserConsentManager::Instance().HandleGdpr(nullptr), std::invalid_argument);
}

TEST(HindiBlockControllerTest, TwelveCharactersTakeTheLongBlock) {
    Engine::Scene scene;
    // "Nerio Games" has 11 characters and "Nerio Studio" 12, so the two names stand on either side
    // of the limit.
    for (const auto& [name, isLong] : {std::pair{"Nerio Games", false}, std::pair{"Nerio Studio", true}}) {
        SCOPED_TRACE(name);
        auto& root = scene.CreateUIObject("HindiBlock");
        auto& block = root.AddComponent<HindiBlockController>();
        // The pointers are passed by reference so that the block's own fields are filled. Both
        // objects start inactive, so the one found active later was switched on by SetCompanyName.
        auto makeBlock = [&](const char* blockName, Engine::GameObject*& object, Engine::UI::Text*& view) {
            object = &scene.CreateUIObject(blockName, &root.GetTransform());
            object->SetActive(false);
            view = &scene.CreateUIObject("Name", &object->GetTransform()).AddComponent<Engine::UI::Text>();
        };
        makeBlock("Short", block.shortCompanyNameBlock, block.shortCompanyNameTextView);
        makeBlock("Long", block.longCompanyNameBlock, block.longCompanyNameTextView);
        block.SetCompanyName(name);
        EXPECT_EQ(block.longCompanyNameBlock->ActiveSelf(), isLong);
        EXPECT_EQ(block.shortCompanyNameBlock->ActiveSelf(), !isLong);
        EXPECT_EQ((isLong ? block.longCompanyNameTextView : block.shortCompanyNameTextView)->GetText(), name);
        // The name goes to the chosen block alone, and the view of the hidden one stays empty.
        EXPECT_EQ((isLong ? block.shortCompanyNameTextView : block.longCompanyNameTextView)->GetText(), "");
    }
}

TEST(UserConsentAssetsTest, DamagedSettingsNameTheirField) {
    const fs::path root = fs::temp_directory_path() / ("consent-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "consent");
    // The prefab entry points to an asset that is not in this folder. The error has to name the
    // settings file and the field with the bad reference, not the file that could not be found.
    std::ofstream(root / "consent" / "UserConsentSettings.json")
        << R"({"type": "UserConsentSettings", "companyName": "", "popupPrefab": {"asset": "consent/none.json"}})";
    // The asset root is process-wide, so it is kept here and put back at the end for the tests
    // that follow.
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root.string());
    // A good settings asset still in the cache, or a manager already created, would keep the
    // damaged file from being read. That is why both are reset before the attempt.
    Engine::Resources::ClearCache();
    Engine::LogCapture log;
    UserConsentManager::ResetInstance();
    try {
        UserConsentManager::Instance();
        // Reached when no exception was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "a damaged settings asset must not load";
    } catch (const Engine::AssetError& error) {
        EXPECT_EQ(error.File(), "consent/UserConsentSettings.json");
        EXPECT_EQ(error.Field(), "popupPrefab");
    }
    Engine::Resources::SetRoot(previous);
    Engine::Resources::ClearCache();
    fs::remove_all(root);
}

}  // namespace
