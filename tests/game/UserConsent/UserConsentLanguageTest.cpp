/*
 * Checks how one language record prepares its texts for display: trimmed for Latin scripts,
 * reversed for Hebrew, shaped for Arabic. Each test fills the public fields and reads them back
 * through the accessors, and languageIso decides which path a text takes. The expected Arabic
 * comes from the engine's own shaper, so those tests check how pieces are split and joined more
 * than the shaping itself.
 */
#include "UserConsent/UserConsentLanguage.h"

#include <gtest/gtest.h>

#include "text/ArabicShaper.h"

namespace {

// These options have to match the ones the record shapes with, or the comparisons below fail on
// digits or diacritics.
std::string Shaped(std::string_view text) {
    return Engine::ArabicShaper::Shape(
        text, Engine::ArabicShaperOptions{.useDiacritics = false, .hinduDigits = true});
}

UserConsentLanguage Arabic() {
    UserConsentLanguage language;
    language.languageIso = "ar";
    language.GDPRHeader = "الشروط والخصوصية";
    language.GDPRTermsButton = "شروط الاستخدام";
    language.GDPRDescription =
        "باستخدام هذا التطبيق، أوافق على شروط استخدام <companyname> وأؤكد أنني قرأت سياسة الخصوصية.";
    return language;
}

TEST(UserConsentLanguageTest, ScriptTestsCompareTheCodeExactly) {
    struct Case {
        const char* iso;
        bool arabic, hebrew, hindi, thai;
    };
    // A near match counts as no match: "ar-SA" is not treated as Arabic, and Hebrew is known as
    // "iw-IL" but not as plain "iw". A record with another spelling would lose its script
    // handling.
    const Case cases[] = {
        {"ar", true, false, false, false},     {"AR", false, false, false, false},
        {"ar-SA", false, false, false, false}, {"iw-IL", false, true, false, false},
        {"iw-il", false, false, false, false}, {"iw", false, false, false, false},
        {"hi", false, false, true, false},     {"hi-IN", false, false, false, false},
        {"th", false, false, false, true},     {"en-US", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        UserConsentLanguage language;
        language.languageIso = c.iso;
        EXPECT_EQ(language.IsArabic(), c.arabic);
        EXPECT_EQ(language.IsHebrew(), c.hebrew);
        EXPECT_EQ(language.IsHindi(), c.hindi);
        EXPECT_EQ(language.IsThai(), c.thai);
        EXPECT_EQ(language.GoesOverflow(), c.arabic || c.hebrew);
    }
}

TEST(UserConsentLanguageTest, FallbackIsoComparesTheBaseCodes) {
    struct Case {
        const char* record;
        const char* iso;
        bool same;
    };
    // The part before the first hyphen is compared, so "en-US" and "en-us-posix" both come down to
    // "en". Letter case still counts, which is why "EN-us" fails, and an empty code does not match
    // "en".
    const Case cases[] = {
        {"en-US", "en", true},     {"en", "en-gb", true},     {"en-US", "en-us-posix", true},
        {"en-US", "EN-us", false}, {"en-US", "de-de", false}, {"en-US", "", false},
        {"hi", "hi-in", true},     {"iw-IL", "iw-il", true},
    };
    for (const auto& c : cases) {
        UserConsentLanguage language;
        language.languageIso = c.record;
        EXPECT_EQ(language.FallbackIso(c.iso), c.same) << c.record << " / " << c.iso;
    }
}

TEST(UserConsentLanguageTest, LatinTextsAreTrimmedAndTakeTheCompanyName) {
    UserConsentLanguage language;
    language.languageIso = "en-US";
    language.GDPRHeader = "  Terms and Privacy \n";
    language.GDPRAcceptButton = "\tAccept ";
    // The placeholder stands here twice, because a replacement that stopped after the first one
    // would pass with a single name.
    language.GDPRDescription = " <companyname> asks, <companyname> thanks. ";
    EXPECT_EQ(language.Header(), "Terms and Privacy");
    EXPECT_EQ(language.Accept(), "Accept");
    EXPECT_EQ(language.Description("Nerio Games"), "Nerio Games asks, Nerio Games thanks.");
}

TEST(UserConsentLanguageTest, HebrewReversesItsFieldsAndUsesTheFixedConsentText) {
    UserConsentLanguage language;
    language.languageIso = "iw-IL";
    language.GDPRHeader = "תנאים ופרטיות";
    language.GDPRDescription = "not used";
    EXPECT_EQ(language.Header(), "תויטרפו םיאנת");
    // Each line is in visual order, so the sentence starts on the top line and its full stop opens
    // the last string. The Latin name keeps its own letter order inside the reversed text.
    EXPECT_EQ(language.Description("Acme"),
              "ינא ,וז היצקילפאב שומיש ידי לע\n"
              "שומישה יאנתל יתמכסה תא עיבמ\n"
              "רשאמו Acme לש\n"
              ".תויטרפה תוינידמ תא יתארקש");
}

TEST(UserConsentLanguageTest, ArabicFieldsAreShapedIntoPresentationForms) {
    const auto language = Arabic();
    EXPECT_EQ(language.Header(), Shaped("الشروط والخصوصية"));
    const std::string terms = language.Terms();
    // Tah is the last letter of the first word and follows Waw, which does not join to the letter
    // after it. It therefore takes the isolated form U+FEC1, and the plain letter must be gone.
    EXPECT_EQ(terms.find("ط"), std::string::npos) << "the Tah must be a presentation form";
    EXPECT_NE(terms.find("\uFEC1"), std::string::npos) << "isolated Tah after Waw";
}

TEST(UserConsentLanguageTest, ArabicDescriptionPutsTheStartOfTheSentenceOnTop) {
    // The shaped text is in visual order, so the space that followed a line's last word opens that
    // line's string. The line that ends the sentence has no such space.
    const auto language = Arabic();
    // An 11-character name shares its line; the break before the last Tah (of "شروط") splits the rest.
    EXPECT_EQ(language.Description("Nerio Games"), " " + Shaped("باستخدام هذا التطبيق، أوافق على شروط") +
                                                       "\n" + " " + Shaped("استخدام Nerio Games") + "\n" +
                                                       Shaped("وأؤكد أنني قرأت سياسة الخصوصية.") + "\n");
    // From 12 characters on the name gets a line of its own.
    EXPECT_EQ(language.Description("Nerio Studio"),
              " " + Shaped("باستخدام هذا التطبيق، أوافق على شروط") + "\n" + " " + Shaped("استخدام") + "\n" +
                  " Nerio Studio\n" + Shaped("وأؤكد أنني قرأت سياسة الخصوصية.") + "\n");
}

TEST(UserConsentLanguageTest, ArabicDescriptionSkipsBreaksThatWouldFallBeforeTheText) {
    auto language = Arabic();
    // The name ends the sentence, so in visual order it opens the line: no break before it.
    language.GDPRDescription = "شكرا <companyname>";
    EXPECT_EQ(language.Description("Nerio Games"), Shaped("شكرا Nerio Games") + "\n");
    // A name whose letters never occur and a text without a Tah: no break at all.
    language.GDPRDescription = "شكرا لكم";
    // The closing newline is there even when no break was made.
    EXPECT_EQ(language.Description("Xylophone Works"), Shaped("شكرا لكم") + "\n");
    EXPECT_EQ(language.Description(""), Shaped("شكرا لكم") + "\n");
}

}  // namespace
