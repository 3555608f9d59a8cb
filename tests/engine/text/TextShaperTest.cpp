/*
 * Shapes text with TextShaper over the default font chain and checks the glyphs it returns. Text
 * is split into paragraphs at line breaks, sprite tags are taken out as sprite glyphs, and each
 * remaining character goes to a face that has it. A glyph records its face, its advance and its
 * cluster, the byte offset of the text it came from. Most tests go through the fixture's Glyphs
 * helper, which expects exactly one paragraph.
 */
#include "text/TextShaper.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "text/FontLibrary.h"

using namespace Engine;

namespace {

class TextShaperTest : public ::testing::Test {
protected:
    FontLibrary library;
    std::shared_ptr<FontAsset> font = library.DefaultFont();
    TextShaper shaper;

    // The check does not stop the test, because the fatal ASSERT macros cannot be used in a
    // function that returns a value. The empty result then avoids indexing a missing paragraph.
    std::vector<ShapedGlyph> Glyphs(std::string_view text) {
        ShapedText shaped = shaper.Shape(text, *font);
        EXPECT_EQ(shaped.paragraphs.size(), 1u);
        return shaped.paragraphs.empty() ? std::vector<ShapedGlyph>{} : shaped.paragraphs[0].glyphs;
    }
    // A glyph stores its face as a position in the asset's chain, so the file has to be looked up
    // through the same asset that was used for shaping.
    std::string FaceFile(const ShapedGlyph& g) const {
        return std::filesystem::path(font->Face(g.face)->Path()).filename().string();
    }
};

}  // namespace

TEST_F(TextShaperTest, LatinAndCyrillicTakeThePrimaryFace) {
    const auto glyphs = Glyphs("Hi, Мир!");
    ASSERT_EQ(glyphs.size(), 8u);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphs[i].face, 0);
        EXPECT_NE(glyphs[i].glyph, 0u);
        EXPECT_GT(glyphs[i].advance, 0.f);
        if (i > 0) {
            // Strictly rising clusters show that each character forms its own cluster and that the
            // text order is kept.
            EXPECT_GT(glyphs[i].cluster, previous);
        }
        previous = glyphs[i].cluster;
    }
    // Clusters are byte offsets: each Cyrillic letter takes two bytes.
    EXPECT_EQ(glyphs[5].cluster, 6u);
    EXPECT_EQ(glyphs[6].cluster, 8u);
    EXPECT_TRUE(glyphs[3].space);
}

TEST_F(TextShaperTest, DevanagariConjunctsAndVowelSignsAreShaped) {
    // क्ष (ka, virama, ssa) is one conjunct glyph, not three.
    const auto conjunct = Glyphs("क्ष");
    ASSERT_EQ(conjunct.size(), 1u);
    EXPECT_EQ(FaceFile(conjunct[0]), "NotoSansDevanagari-Regular.ttf");
    const Font& devanagari = *font->Face(conjunct[0].face);
    // A different glyph from plain ka shows that the letters were joined, not that the later ones
    // were dropped.
    EXPECT_NE(conjunct[0].glyph, devanagari.GlyphIndex(U'क'));

    // The short i is written after its consonant but drawn before it, in one cluster.
    const auto ki = Glyphs("कि");
    ASSERT_EQ(ki.size(), 2u);
    EXPECT_EQ(ki[1].glyph, devanagari.GlyphIndex(U'क'));
    EXPECT_EQ(ki[0].cluster, ki[1].cluster);
    // The cluster starts with the glyph drawn first, which is the vowel sign, so ka does not count
    // as a start.
    EXPECT_FALSE(ki[1].clusterStart);
}

TEST_F(TextShaperTest, ThaiMarksStackOnTheirConsonant) {
    const auto glyphs = Glyphs("ที่");  // tho thahan, sara ii, mai ek
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(FaceFile(glyphs[0]), "NotoSansThai-Regular.ttf");
    EXPECT_GT(glyphs[0].advance, 0.f);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Marks do not move the pen, so the consonant alone sets the width of the stack.
        EXPECT_EQ(glyphs[i].advance, 0.f);
        EXPECT_EQ(glyphs[i].cluster, 0u);
        EXPECT_FALSE(glyphs[i].clusterStart);
    }
}

TEST_F(TextShaperTest, PresentationFormsAreDrawnAsGivenLeftToRight) {
    // Visual-order text from the Arabic shaper: every form keeps its own glyph, in the given order.
    const std::u32string forms = U"\uFE90\uFEDF\uFE8E\uFEDB";
    const auto glyphs = Glyphs("\uFE90\uFEDF\uFE8E\uFEDB");
    ASSERT_EQ(glyphs.size(), forms.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FaceFile(glyphs[i]), "NotoSansArabic-Regular.ttf");
        EXPECT_EQ(glyphs[i].glyph, font->Face(glyphs[i].face)->GlyphIndex(forms[i]));
        // Each of these forms takes three bytes in UTF-8, so the glyph at position i starts at
        // byte 3 * i.
        EXPECT_EQ(glyphs[i].cluster, 3 * i);
    }
    // Reversed Hebrew too.
    const auto hebrew = Glyphs("םולש");
    ASSERT_EQ(hebrew.size(), 4u);
    EXPECT_EQ(FaceFile(hebrew[0]), "NotoSansHebrew-Regular.ttf");
    EXPECT_EQ(hebrew[0].glyph, font->Face(hebrew[0].face)->GlyphIndex(U'ם'));
}

TEST_F(TextShaperTest, CharactersNoFaceHasShowNotdef) {
    // Neither the emoji nor the private-use character is in any face of the chain. Both fall back
    // to glyph 0 of the primary face and keep a width, so the gap stays visible.
    const auto glyphs = Glyphs("a\U0001F600\U000F0000b");
    ASSERT_EQ(glyphs.size(), 4u);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphs[i].glyph, 0u);
        EXPECT_EQ(glyphs[i].face, 0);
        EXPECT_GT(glyphs[i].advance, 0.f);
    }
    EXPECT_NE(glyphs[3].glyph, 0u);
}

TEST_F(TextShaperTest, ParagraphsSplitAtLineBreaks) {
    const ShapedText shaped = shaper.Shape("ab\n\r\nc\n", *font);
    // The four paragraphs are "ab", a lone "\r", "c" and the empty one that the final line break
    // opens.
    ASSERT_EQ(shaped.paragraphs.size(), 4u);
    EXPECT_EQ(shaped.paragraphs[0].glyphs.size(), 2u);
    EXPECT_TRUE(shaped.paragraphs[1].glyphs.empty());  // "\r" draws nothing
    EXPECT_EQ(shaped.paragraphs[2].glyphs.size(), 1u);
    EXPECT_TRUE(shaped.paragraphs[3].glyphs.empty());
}

TEST_F(TextShaperTest, SpriteTagsBecomeSpriteGlyphs) {
    const ShapedText shaped = shaper.Shape("<sprite name=\"video\"> Get!", *font);
    ASSERT_EQ(shaped.spriteNames, std::vector<std::string>{"video"});
    const auto& glyphs = shaped.paragraphs[0].glyphs;
    // One sprite, one blank and the four characters of "Get!".
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_EQ(glyphs[0].sprite, 0);
    EXPECT_EQ(glyphs[0].cluster, 0u);
    EXPECT_TRUE(glyphs[1].space);
    // The tag takes 21 bytes and the blank is byte 21, so "G" is at 22.
    EXPECT_EQ(glyphs[2].cluster, 22u);

    struct Case {
        const char* text;
        const char* name;  // null: not a tag, drawn as text
    };
    // Quotes, letter case and extra blanks do not matter, but the tag needs a closing bracket and
    // a non-empty name.
    const Case cases[] = {
        {"<sprite name=\"video\">", "video"},
        {"<sprite name=video>", "video"},
        {"<SPRITE  name = \"a b\" >", "a b"},
        {"<sprite name=\"video\"", nullptr},
        {"<sprite=3>", nullptr},
        {"<sprite name=\"\">", nullptr},
        {"<b>", nullptr},
        {"<companyname>", nullptr},
        {"<", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string name;
        std::size_t end = 0;
        const bool parsed = TextShaper::ParseSpriteTag(c.text, 0, name, end);
        EXPECT_EQ(parsed, c.name != nullptr);
        if (c.name) {
            EXPECT_EQ(name, c.name);
            // On success, end is the offset just past the closing bracket.
            EXPECT_EQ(end, std::string_view(c.text).size());
        } else {
            const ShapedText literal = shaper.Shape(c.text, *font);
            EXPECT_TRUE(literal.spriteNames.empty());
            // A rejected tag is drawn character by character; the cases are plain ASCII, so the
            // byte count equals the glyph count.
            EXPECT_EQ(literal.paragraphs[0].glyphs.size(), std::string_view(c.text).size());
        }
    }
}
