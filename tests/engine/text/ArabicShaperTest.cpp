#include "text/ArabicShaper.h"

#include <gtest/gtest.h>

#include "text/Unicode.h"

using Engine::ArabicShaper;
using Engine::ArabicShaperOptions;
using Engine::Unicode;

namespace {

const ArabicShaperOptions Consent{.useDiacritics = false, .hinduDigits = true};

std::u32string Shape(std::string_view text, ArabicShaperOptions options = Consent) {
    return Unicode::ToUtf32(ArabicShaper::Shape(text, options));
}

}  // namespace

TEST(ArabicShaperTest, ContextualFormsInVisualOrder) {
    struct Case {
        const char* word;
        std::u32string visual;
    };
    const Case cases[] = {
        {"لا", U"\uFEFB"},                // lam-alef becomes one isolated ligature
        {"سلام", U"\uFEE1\uFEFC\uFEB3"},  // seen initial, final lam-alef, isolated meem
        {"بيت", U"\uFE96\uFEF4\uFE91"},   // beh initial, yeh medial, teh final
        {"طب", U"\uFE90\uFEC3"},          // tah is replaced by its initial form
        {"دار", U"\uFEAD\uFE8D\uFEA9"},   // dal and alef never join to the left
        {"عام 2024", U"\u0662\u0660\u0662\u0664 \uFEE1\uFE8E\uFECB"},  // digits keep reading left to right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Shape(c.word), c.visual);
    }
}

TEST(ArabicShaperTest, DiacriticsAndDigitsFollowTheOptions) {
    const char* word = "مَرْحَبًا 12";
    EXPECT_EQ(Shape(word), U"\u0661\u0662 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    // Kept marks follow their letter so a left-to-right renderer attaches them to the right glyph.
    EXPECT_EQ(Shape(word, {.useDiacritics = true, .hinduDigits = false}),
              U"12 \uFE8E\uFE92\u064B\uFEA3\u064E\uFEAE\u0652\uFEE3\u064E");
}

TEST(ArabicShaperTest, EachLineIsReorderedOnItsOwn) {
    EXPECT_EQ(Shape("سلام\nبيت"), U"\uFEE1\uFEFC\uFEB3\n\uFE96\uFEF4\uFE91");
    EXPECT_EQ(Shape("\n\n"), U"\n\n");
    EXPECT_EQ(Shape(""), U"");
}

TEST(ArabicShaperTest, LatinRunsAndBracketsStayReadable) {
    // A right-to-left line: the Latin name that follows the Arabic word sits to its left, in reading order.
    EXPECT_EQ(Shape("شركة Nerio Games"), U"Nerio Games \uFE94\uFEDB\uFEAE\uFEB7");
    EXPECT_EQ(Shape("Nerio شركة"), U"\uFE94\uFEDB\uFEAE\uFEB7 Nerio");
    // Brackets are mirrored, so they still open towards the word when drawn left to right.
    EXPECT_EQ(Shape("(بيت)"), U"(\uFE96\uFEF4\uFE91)");
}

TEST(ArabicShaperTest, DamagedUtf8StaysVisible) {
    const std::string text = std::string("بيت") + "\xff";
    EXPECT_EQ(Shape(text), U"\uFFFD\uFE96\uFEF4\uFE91");
}
