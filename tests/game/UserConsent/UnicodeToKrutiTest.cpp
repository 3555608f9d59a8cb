/*
 * Checks the conversion of Devanagari text into the codes of a legacy font, from whole words down
 * to single table rows. The word cases fix how signs change places around their consonants, and
 * the row cases fix plain replacements. The index checks hold the two parallel tables in step, and
 * the last test ties their output to the font asset, so a new output character also needs a glyph
 * there.
 */
#include "UserConsent/UnicodeToKruti.h"

#include <gtest/gtest.h>

#include "text/Font.h"

namespace {

struct KrutiCase {
    const char* input;
    const char* expected;
    const char* shows;
};

TEST(UnicodeToKrutiTest, ConvertsWordsAsTheLegacyEncodingWritesThem) {
    // The short i is stored after its consonant but written before it: कि becomes "fd", with f for
    // the sign and d for the consonant. Reph goes the other way: in धर्म it is stored before म,
    // yet its code Z ends the result "/keZ".
    const KrutiCase cases[] = {
        {"कि", "fd", "short i moves in front of its consonant"},
        {"क्षि", "f{k", "short i moves in front of the whole conjunct"},
        {"स्त्रि", "fL=", "short i walks back over two halants"},
        {"थि स्थि", "fFk fLFk", "each short i walks over its own cluster"},
        {"धर्म", "/keZ", "reph moves behind its consonant"},
        {"कर्मों", "deksaZ", "reph moves behind the vowel signs of its syllable"},
        {"र्म", "j~e", "a reph at the very start stays"},
        {"र्म धर्म", "j~e /keZ", "a later reph still moves"},
        {"'a'", "^a*", "single quote pair"},
        {"\"नमस्ते\"", "ßueLrsÞ", "double quote pair"},
        {"“नमस्ते”", "ÞueLrsß", "typographic double quotes"},
        {"it's", "it^s", "an odd single quote"},
        {"\"a\"b\"", "ßaÞbß", "an odd double quote"},
        {"पढ़ाई", "i<+kbZ", "ढ + nukta keeps its nukta"},
        {"सड़क", "lM+d", "ड + nukta keeps its nukta"},
        {"\u095Cा", "M+k", "an already composed nukta letter"},
        {"फ़िल्म", "fQYe", "short i in front of a nukta letter"},
        {"ज़रूर", "t:j", "nukta dropped where the encoding has no nukta form"},
        {"ि", "f", "a short i with nothing before it"},
        {"िक", "fd", "a text that starts with the short i"},
        {"्कि", "~fd", "a text that starts with a halant"},
        {"सहमति।", "lgefrA", "danda"},
        {"१२३", "ƒ„…", "digits"},
        {"", "", "empty text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(UnicodeToKruti::Convert(c.input), c.expected) << c.input;
    }
}

TEST(UnicodeToKrutiTest, TellingRowsOfTheTable) {
    const KrutiCase rows[] = {
        {"।", "A", ""},  {"०", "å", ""}, {"त्त्", "Ù", ""}, {"क्ष", "{k", ""}, {"ज्ञ", "K", ""}, {"त्र", "=", ""},
        {"श्र", "J", ""}, {"्र", "z", ""}, {"आ", "vk", ""}, {"ओ", "vks", ""}, {"क", "d", ""},  {"ख", "[k", ""},
        {"ा", "k", ""},  {"ी", "h", ""}, {"े", "s", ""},   {"ो", "ks", ""},  {"ं", "a", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(UnicodeToKruti::Convert(r.input), r.expected) << r.input;
}

// If the bare halant of row 169 were replaced first, longer sequences that contain it, such as
// त्त् in row 40, would have nothing left to match. A row inserted in the middle shifts the later
// indices checked here.
TEST(UnicodeToKrutiTest, TableKeepsItsGroupsInOrder) {
    const auto& one = UnicodeToKruti::array_one;
    const auto& two = UnicodeToKruti::array_two;
    EXPECT_EQ(one[0], u"‘");
    EXPECT_EQ(one[16], u"् ");
    EXPECT_EQ(one[27], u"x");
    EXPECT_EQ(one[28], u"फ\u093C्");
    EXPECT_EQ(one[39], u"\u0929");
    EXPECT_EQ(one[40], u"त्त्");
    EXPECT_EQ(one[76], u"्र");
    EXPECT_EQ(one[77], u"ओ");
    EXPECT_EQ(one[88], u"क्");
    EXPECT_EQ(one[151], u"ह");
    EXPECT_EQ(one[152], u"ऑ");
    EXPECT_EQ(one[169], u"्");
    EXPECT_EQ(two[169], u"~");
    // A row whose output held its own input would never finish replacing.
    for (std::size_t i = 0; i < UnicodeToKruti::RowCount; ++i) {
        // An empty key is found at position 0 of any text, so a search-and-replace loop would not
        // end on it either.
        EXPECT_FALSE(one[i].empty()) << i;
        EXPECT_EQ(two[i].find(one[i]), std::u16string_view::npos) << i;
    }
}

TEST(UnicodeToKrutiTest, ReplaceFirstOccurrenceTouchesOnlyTheFirst) {
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("abc", "-", "+"), "abc");
    // std::string::find reports an empty search text at position 0, so this case must be caught or
    // "+" would be put in front.
    EXPECT_EQ(UnicodeToKruti::ReplaceFirstOccurrence("abc", "", "+"), "abc");
}

}  // namespace

namespace {

// The window's Hindi font must draw everything the conversion can write, or Hindi shows boxes.
TEST(UnicodeToKrutiTest, TheLegacyFontDrawsEveryCodeTheConversionWrites) {
    const auto font = Engine::Font::Load(std::string(GAME_ASSETS_DIR) + "/fonts/DevLegacy.ttf");
    ASSERT_TRUE(font);
    // Adds the codes seen above for the short i, reph and quotes, plus the space, so they are
    // checked even if no table row yields them.
    std::u16string written = u"fZ^*ßÞ ";
    for (const auto row : UnicodeToKruti::array_two) written.append(row);
    for (const char16_t c : written) EXPECT_TRUE(font->HasGlyph(c)) << std::hex << int(c);
}

}  // namespace
