#include "UserConsent/UserConsentLocalization.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UserConsent/UserConsentPlatform.h"
#include "core/Application.h"
#include "core/Log.h"

namespace {

using Locale = Engine::LocaleInfo;
const std::string Prefix = "[Nerio User Consent Manager] ";

UserConsentLanguage Record(const char* iso, const char* header) {
    UserConsentLanguage language;
    language.languageIso = iso;
    language.GDPRHeader = header;
    language.GDPRAcceptButton = header;
    return language;
}

class UserConsentLocalizationTest : public ::testing::Test {
protected:
    // The providers and the activity flag are process-wide, so whatever a test sets would leak
    // into the next one without this.
    void TearDown() override {
        Engine::Application::Reset();
        UserConsentPlatform::SetHasCurrentActivity(true);
    }

    // A missing activity locale becomes an empty list, not a list holding an empty locale. The
    // lambdas capture by value because they run after this method has returned.
    void Platform(std::string os, std::optional<Locale> defaultLocale, std::optional<Locale> activityLocale,
                  bool hasActivity = true) {
        Engine::Application::SetOperatingSystemProvider([os] { return os; });
        Engine::Application::SetDefaultLocaleProvider([defaultLocale] { return defaultLocale; });
        Engine::Application::SetConfigurationLocalesProvider([activityLocale] {
            return activityLocale ? std::vector<Locale>{*activityLocale} : std::vector<Locale>{};
        });
        UserConsentPlatform::SetHasCurrentActivity(hasActivity);
    }

    UserConsentLocalization Detect(std::vector<UserConsentLanguage> records) {
        UserConsentLocalization localization;
        localization.localizations = std::move(records);
        localization.DetectLanguage();
        return localization;
    }

    // The order matters: "pt" stands before "pt-BR" so that a search by base code alone would pick
    // the wrong one, and "de" is at index 1, where a later test edits it.
    std::vector<UserConsentLanguage> Records() {
        return {Record("en-US", "English"), Record("de", "Deutsch"), Record("hi", "Hindi"),
                Record("pt", "PT"), Record("pt-BR", "BR")};
    }

    Engine::LogCapture log;
};

TEST_F(UserConsentLocalizationTest, DetectsThePhoneLanguage) {
    struct Case {
        const char* shows;
        const char* os;
        std::optional<Locale> defaultLocale, activityLocale;
        const char* code;
        const char* header;
    };
    // The first two cases give the two sources different languages or countries, so a reading from
    // the wrong source shows. At level 23 the default de-AT wins over the activity's pt-BR; it
    // becomes "de-at", has no exact record, and falls to "de" by its base code.
    const Case cases[] = {
        {"from 24 on the activity's locale", "Android OS 14 / API-34 (UP1A)", Locale{"fr", "FR"},
         Locale{"de", "DE"}, "de-de", "Deutsch"},
        {"below 24 the default locale", "Android OS 6.0 / API-23", Locale{"de", "AT"}, Locale{"pt", "BR"},
         "de-at", "Deutsch"},
        {"hi-IN takes the first hi record", "api-30", Locale{}, Locale{"hi", "IN"}, "hi-in", "Hindi"},
        {"an exact match beats an earlier base match", "API-24", Locale{}, Locale{"pt", "BR"}, "pt-br", "BR"},
        {"a three-part code is cut to two parts", "API-33", Locale{}, Locale{"de", "CH-POSIX"}, "de-ch",
         "Deutsch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        // Without this, a log line from an earlier case could satisfy the checks of the current
        // one.
        log.Clear();
        Platform(c.os, c.defaultLocale, c.activityLocale);
        const auto localization = Detect(Records());
        EXPECT_EQ(localization.currentLanguage, c.code);
        EXPECT_EQ(localization.GetGDPRHeaderLocalized(), c.header);
        EXPECT_TRUE(log.Contains(Prefix + "Lang ISO " + c.code, Engine::LogLevel::Info));
        EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
    }
    // The log now holds just the last case. It shows the raw code with all three parts, while
    // currentLanguage was already checked to be the shortened "de-ch".
    EXPECT_TRUE(log.Contains(Prefix + "Android system ver: 33", Engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains(Prefix + "Android lang: de-CH-POSIX", Engine::LogLevel::Info));
}

TEST_F(UserConsentLocalizationTest, HindiRecordAnswersTheScriptQuestions) {
    Platform("API-34", std::nullopt, Locale{"hi", "IN"});
    const auto localization = Detect(Records());
    EXPECT_TRUE(localization.GetIsHindi());
    EXPECT_FALSE(localization.GetIsThai());
    EXPECT_FALSE(localization.IsOverflowRequired());
}

TEST_F(UserConsentLocalizationTest, EveryFailureFallsBackToEnglish) {
    struct Case {
        const char* shows;
        std::function<void()> platform;
        std::vector<std::string> errors;
    };
    // Each setup is stored as a function and runs when the loop reaches it, because setting up all
    // cases at once would leave just the last one's providers in place.
    const Case cases[] = {
        {"no record of the language",
         [this] {
             Platform("API-34", std::nullopt, Locale{"ja", "JP"});
         },
         {Prefix + "Can't find language with iso ja-jp!"}},
        {"no API word",
         [this] {
             Platform("Linux 6.1.0", std::nullopt, Locale{"de", "DE"});
         },
         {Prefix + "The operating-system description 'Linux 6.1.0' has no API level",
          Prefix + "Can't find language with iso !"}},
        {"an API word without a number",
         [this] {
             Platform("Linux API-x", std::nullopt, Locale{"de", "DE"});
         },
         {Prefix + "API level 'x' in the operating-system description 'Linux API-x' is not a number",
          Prefix + "Can't find language with iso !"}},
        {"no locale",
         [this] {
             Platform("API-23", std::nullopt, Locale{"de", "DE"});
         },
         {Prefix + "Can't find language with iso !"}},
        {"no current activity",
         [this] {
             Platform("API-29", Locale{"de", "DE"}, Locale{"de", "DE"}, false);
         },
         {Prefix + "Android current activity is null",
          Prefix + "Error! \n Attempt to read the configuration of a null activity",
          Prefix + "Can't find language with iso !"}},
        {"an error while asking",
         [this] {
             Platform("API-34", std::nullopt, std::nullopt);
             // Replaces the provider that Platform has just installed, so the two calls must stay
             // in this order.
             Engine::Application::SetConfigurationLocalesProvider(
                 []() -> std::vector<Locale> { throw std::runtime_error("locale service gone"); });
         },
         {Prefix + "Error! \n locale service gone", Prefix + "Can't find language with iso !"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        log.Clear();
        c.platform();
        const auto localization = Detect(Records());
        // An empty or unknown code ends as "en-US", so callers see a usable code after a failure
        // and the reason is found in the log alone.
        EXPECT_EQ(localization.currentLanguage, "en-US");
        EXPECT_EQ(localization.GetGDPRHeaderLocalized(), "English");
        // The whole list is compared, so an additional message or a changed order fails as well.
        EXPECT_EQ(log.Texts(Engine::LogLevel::Error), c.errors);
    }
    EXPECT_TRUE(log.Contains(Prefix + "Lang ISO ", Engine::LogLevel::Info));
}

TEST_F(UserConsentLocalizationTest, NoLocaleIsLoggedAsInformation) {
    // Level 23 takes the default locale, which is absent here. That is reported as information,
    // while the lookup that then fails is reported as an error.
    Platform("API-23", std::nullopt, std::nullopt);
    Detect(Records());
    EXPECT_TRUE(log.Contains(Prefix + "locale null", Engine::LogLevel::Info));
}

TEST_F(UserConsentLocalizationTest, AFailedReadingKeepsTheEarlierCode) {
    Platform("no api word here", std::nullopt, Locale{"de", "DE"});
    UserConsentLocalization localization;
    localization.localizations = Records();
    // The failed reading leaves this value alone, and it is then looked up and found. In the
    // failing cases above the code was still empty at this point, which is why they ended in
    // English.
    localization.currentLanguage = "hi";
    localization.DetectLanguage();
    EXPECT_EQ(localization.currentLanguage, "hi");
    EXPECT_TRUE(localization.GetIsHindi());
}

TEST_F(UserConsentLocalizationTest, EnglishFallbackTakesTheFirstEnglishRecord) {
    Platform("API-34", std::nullopt, Locale{"de", "DE"});
    // "en-US" never matches the exact step (it is not lower case): the first "en" record wins.
    const auto localization =
        Detect({Record("en-GB", "British"), Record("en-US", "American"), Record("hi", "Hindi")});
    // The code is set to "en-US" although the text comes from the "en-GB" record, so
    // currentLanguage does not tell which English record is in use.
    EXPECT_EQ(localization.currentLanguage, "en-US");
    EXPECT_EQ(localization.GetGDPRHeaderLocalized(), "British");
}

TEST_F(UserConsentLocalizationTest, EveryGetterLooksTheLanguageUpAgain) {
    Platform("API-34", std::nullopt, Locale{"de", "DE"});
    auto localization = Detect(Records());
    EXPECT_EQ(localization.GetGDPRHeaderLocalized(), "Deutsch");
    // The record is changed after detection, so the new text shows up just when the getter goes
    // back to the list instead of keeping a copy from DetectLanguage.
    localization.localizations[1].GDPRHeader = "Neu";
    EXPECT_EQ(localization.GetGDPRHeaderLocalized(), "Neu");
    localization.currentLanguage = "hi";
    EXPECT_TRUE(localization.GetIsHindi());
}

TEST_F(UserConsentLocalizationTest, WithoutAnEnglishRecordNoTextCanBeGiven) {
    Platform("API-34", std::nullopt, Locale{"ja", "JP"});
    // Detection itself returns and logs the error; the exception comes later, when a text is asked
    // for.
    const auto localization = Detect({Record("de", "Deutsch")});
    EXPECT_TRUE(log.Contains(Prefix + "No language record starts with \"en\" to fall back on",
                             Engine::LogLevel::Error));
    EXPECT_THROW(localization.GetGDPRHeaderLocalized(), std::runtime_error);
}

TEST(UserConsentLocalizationLabels, LongLabelsBreakAtTheirLastSpace) {
    struct Case {
        const char* label;
        const char* expected;
    };
    // The limit is 18 UTF-16 units: 8 + 1 + 8 = 17 stays on one line, and 8 + 1 + 9 = 18 breaks.
    // Counting bytes would break the 17-unit Russian label too. In the label with a trailing space
    // the break falls at its end and is trimmed away, so it stays on one line despite its 21
    // letters and spaces.
    const Case cases[] = {
        {" Terms of Use ", "Terms of Use"},
        {"Abcdefgh ijklmnop", "Abcdefgh ijklmnop"},     // 17: one line
        {"Abcdefgh ijklmnopq", "Abcdefgh\nijklmnopq"},  // 18 with a space
        {"Politique de confidentialité", "Politique de\nconfidentialité"},
        {"Términos de uso y más ", "Términos de uso y más"},       // the last space is the trailing one
        {"\tDatenschutzerklärung\t", "\tDatenschutzerklärung\t"},  // 18 or more, no space: untouched
        {"Политика конфиден", "Политика конфиден"},                // 17 UTF-16 units, 32 bytes
        {"Условия использования", "Условия\nиспользования"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserConsentLocalization::BreakLongLabel(c.label), c.expected) << c.label;

    // Right to left, in visual order: read "ABC DEF GHI" from the right, it breaks after its second
    // word, and the first words stay on the top line.
    const Case visual[] = {
        {"IHG FED CBA", "IHG FED CBA"},  // short: one line
        {"IHGxxxxx FEDxxxx CBA", "FEDxxxx CBA\nIHGxxxxx"},
        {" IHGxxxxx FEDxxxx CBA ", "FEDxxxx CBA\nIHGxxxxx"},
        {"IHGxxxxxFEDxxxxCBA", "IHGxxxxxFEDxxxxCBA"},  // no space: untouched
    };
    // The flag picks the right-to-left rule. "IHGxxxxx FEDxxxx CBA" has 8 + 1 + 7 + 1 + 3 = 20
    // units, and the second space from the right lies before FEDxxxx, so "FEDxxxx CBA" becomes the
    // top line.
    for (const auto& c : visual)
        EXPECT_EQ(UserConsentLocalization::BreakLongLabel(c.label, true), c.expected) << c.label;
}

TEST_F(UserConsentLocalizationTest, DesktopLocaleReachesTheRecordsWithThePhoneCodes) {
    // No providers: the engine reads the environment as the desktop sets it.
    ::unsetenv("LANGUAGE");
    ::setenv("LC_ALL", "he_IL.UTF-8", 1);
    // Level 33 reads the activity's locale and level 23, further down, the default one, so the
    // environment is tested through both sources. The desktop's "he" and "id" have to arrive as
    // the older "iw" and "in", which the records use.
    Engine::Application::SetApiLevel(33);
    auto localization =
        Detect({Record("en-US", "English"), Record("iw-IL", "Hebrew"), Record("in", "Indonesian")});
    EXPECT_EQ(localization.currentLanguage, "iw-il");
    // The record is "iw-IL", so even this ASCII header comes back reversed.
    EXPECT_EQ(localization.GetGDPRHeaderLocalized(), "werbeH");
    ::setenv("LC_ALL", "id_ID.UTF-8", 1);
    Engine::Application::SetApiLevel(23);
    // Runs on the same object, so the new code must replace the "iw-il" left by the first
    // detection.
    localization.DetectLanguage();
    EXPECT_EQ(localization.currentLanguage, "in-id");
    EXPECT_TRUE(log.Contains(Prefix + "Android system ver: 23", Engine::LogLevel::Info));
    ::unsetenv("LC_ALL");
}

// Our own designers' data: every record complete, English first, right-to-left labels kept short
// enough that the break at the last space never splits them in visual order.
TEST(UserConsentLocalizationData, RecordsAreCompleteAndFitTheirRules) {
    std::ifstream file(std::string(GAME_ASSETS_DIR) + "/consent/UserConsentLocalization.json");
    ASSERT_TRUE(file.good());
    const auto json = nlohmann::json::parse(file);
    const auto& records = json.at("localizations");
    // A guard that stops the test, since the next line reads the first record.
    ASSERT_GE(records.size(), 15u);
    EXPECT_EQ(records[0].at("languageIso"), "en-US");
    std::set<std::string> codes;
    for (const auto& record : records) {
        const std::string iso = record.at("languageIso");
        SCOPED_TRACE(iso);
        // The lookup takes the first record that matches, so the texts of a second one with the
        // same code would not be reached.
        EXPECT_TRUE(codes.insert(iso).second) << "duplicate";
        for (const char* field :
             {"GDPRHeader", "GDPRDescription", "GDPRTermsButton", "GDPRPrivacyButton", "GDPRAcceptButton"})
            EXPECT_FALSE(record.at(field).get<std::string>().empty()) << field;
        // Without the placeholder the description would have no place to put the company's name.
        EXPECT_NE(record.at("GDPRDescription").get<std::string>().find("<companyname>"), std::string::npos);
        // These labels are already in visual order when they are measured. A break at the last
        // space, the rule used without the right-to-left flag, would put the start of the label on
        // the lower line.
        if (iso == "ar" || iso == "iw-IL") {
            UserConsentLanguage language;
            language.languageIso = iso;
            language.GDPRTermsButton = record.at("GDPRTermsButton");
            language.GDPRPrivacyButton = record.at("GDPRPrivacyButton");
            EXPECT_EQ(UserConsentLocalization::BreakLongLabel(language.Terms()).find('\n'),
                      std::string::npos);
            EXPECT_EQ(UserConsentLocalization::BreakLongLabel(language.Privacy()).find('\n'),
                      std::string::npos);
        }
    }
    // The script checks compare codes exactly, so listing Arabic as "ar-SA", for example, would
    // leave it unshaped.
    for (const char* needed : {"ar", "iw-IL", "hi", "th"}) EXPECT_TRUE(codes.count(needed)) << needed;
}

}  // namespace
