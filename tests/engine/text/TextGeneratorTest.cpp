/*
 * Lays out text with TextGenerator and checks lines, glyph quads and sprite quads against sizes
 * measured by the generator itself or taken from the font's metrics. The text is shaped, broken
 * into lines, aligned in the box and mapped to glyphs that the generator places in the shared
 * atlas. Expected values are therefore derived from the installed font instead of being fixed
 * numbers. The last tests cover reuse of earlier work, mixed scripts and input that draws nothing.
 */
#include "text/TextGenerator.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "text/FontLibrary.h"

using namespace Engine;

namespace {

// Member order matters, since members are initialised in the order they are declared: font comes
// from library, and generator is built on atlas. The tests inspect that same atlas to see what the
// generator rendered.
class TextGeneratorTest : public ::testing::Test {
protected:
    FontLibrary library;
    std::shared_ptr<FontAsset> font = library.DefaultFont();
    GlyphAtlas atlas;
    TextGenerator generator{atlas};

    // A width or height of 0 means that this side has no limit. The settings hold a plain pointer
    // to the font, so the fixture's shared pointer has to keep the asset alive while they are in
    // use.
    TextGenerationSettings Settings(float size, float width = 0.f, float height = 0.f) const {
        TextGenerationSettings s;
        s.font = font.get();
        s.fontSize = size;
        s.width = width;
        s.height = height;
        return s;
    }
    // With no box width the text is never wrapped, so the result is the natural width of its
    // longest line.
    float Measure(std::string_view text, float size) {
        return generator.Generate(text, Settings(size)).width;
    }
    float Ascender() const { return font->Primary()->Ascender(); }
    // Height from ascender to descender for a font size of 1; callers multiply by the size. The
    // descender lies below the baseline and is negative, so subtracting it adds its depth.
    float Band() const { return font->Primary()->Ascender() - font->Primary()->Descender(); }
};

}  // namespace

TEST_F(TextGeneratorTest, WrapsAtBlanksAndKeepsWordsWhole) {
    const float twoWords = Measure("aaa bbb", 30);
    const float threeWords = Measure("aaa bbb ccc", 30);
    // The box width lies halfway between two and three words. Two words fit on a line and three do
    // not, which gives "aaa bbb", "ccc ddd" and "eee".
    auto s = Settings(30, 0.5f * (twoWords + threeWords));
    const TextLayout layout = generator.Generate("aaa bbb ccc ddd eee", s);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_NEAR(layout.lines[0].width, twoWords, 1e-3);  // the blank before "ccc" is not counted
    EXPECT_NEAR(layout.lines[1].width, Measure("ccc ddd", 30), 1e-3);
    EXPECT_NEAR(layout.lines[2].width, Measure("eee", 30), 1e-3);
    EXPECT_TRUE(layout.fits);
    // Five words of three letters; the blanks produce no quads.
    EXPECT_EQ(layout.glyphs.size(), 15u);

    // Without wrapping the same text stays on one line and overflows.
    s.wrap = false;
    const TextLayout single = generator.Generate("aaa bbb ccc ddd eee", s);
    EXPECT_EQ(single.lines.size(), 1u);
    EXPECT_GT(single.width, s.width);
    EXPECT_FALSE(single.fits);
}

TEST_F(TextGeneratorTest, LineBreaksAndLineSpacing) {
    auto s = Settings(20);
    s.wrap = false;
    const TextLayout layout = generator.Generate("one\n\ntwo", s);
    ASSERT_EQ(layout.lines.size(), 3u);
    const float advance = font->Primary()->LineHeight() * 20;
    EXPECT_NEAR(layout.lines[0].baseline, Ascender() * 20, 1e-3);
    EXPECT_NEAR(layout.lines[2].baseline - layout.lines[0].baseline, 2 * advance, 1e-3);
    // The block is two line advances plus one band from ascender to descender, not three full
    // advances. The empty middle line still takes its advance.
    EXPECT_NEAR(layout.height, 2 * advance + Band() * 20, 1e-3);

    s.lineSpacing = 1.5f;
    const TextLayout spaced = generator.Generate("one\ntwo", s);
    EXPECT_NEAR(spaced.lines[1].baseline - spaced.lines[0].baseline, 1.5f * advance, 1e-3);
}

TEST_F(TextGeneratorTest, AlignsEachLineAndTheBlock) {
    const float size = 24, width = 400, height = 300;
    const float lineWidth = Measure("Wide line", size);
    // A single line is as high as the band, without the extra room that LineHeight would add.
    const float block = Band() * size;
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float x, top;
    };
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0, 0},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, (width - lineWidth) / 2,
         (height - block) / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, width - lineWidth, height - block},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        auto s = Settings(size, width, height);
        s.horizontalAlignment = c.h;
        s.verticalAlignment = c.v;
        const TextLayout layout = generator.Generate("Wide line", s);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_NEAR(layout.lines[0].x, c.x, 1e-3);
        // Baselines are measured from the top of the box, so the expected value is the top of the
        // block plus the ascender.
        EXPECT_NEAR(layout.lines[0].baseline, c.top + Ascender() * size, 1e-3);
        // Ink stays around the line: the first glyph starts near the line's left edge.
        EXPECT_NEAR(layout.glyphs.front().x0, c.x, size * 0.2f);
    }
    // Lines of a centred paragraph are centred one by one.
    auto s = Settings(size, width, height);
    s.horizontalAlignment = HorizontalAlignment::Center;
    const TextLayout two = generator.Generate("Wide line\nx", s);
    EXPECT_NEAR(two.lines[1].x, (width - Measure("x", size)) / 2, 1e-3);
}

TEST_F(TextGeneratorTest, AutoSizeChoosesTheLargestSizeThatFits) {
    const char* text = "The quick brown fox jumps over the lazy dog";
    // The font size is left at 0 because auto sizing picks its own size between the minimum and
    // the maximum.
    auto s = Settings(0, 300, 120);
    s.autoSize = true;
    s.fontSizeMin = 8;
    s.fontSizeMax = 80;
    const TextLayout layout = generator.Generate(text, s);
    EXPECT_TRUE(layout.fits);
    EXPECT_GT(layout.fontSize, 8.f);
    EXPECT_LT(layout.fontSize, 80.f);

    // Checks the chosen size from both sides with auto sizing off: the text fits at that size and
    // no longer fits 0.1 above it, so the search has to be finer than 0.1.
    auto fixed = s;
    fixed.autoSize = false;
    fixed.fontSize = layout.fontSize;
    EXPECT_TRUE(generator.Generate(text, fixed).fits);
    fixed.fontSize = layout.fontSize + 0.1f;
    EXPECT_FALSE(generator.Generate(text, fixed).fits);

    // Room to spare: the maximum. No room at all: the minimum, reported as not fitting.
    s.height = 2000;
    // The limits are returned exactly, so they are compared without a tolerance.
    EXPECT_EQ(generator.Generate(text, s).fontSize, 80.f);
    s.height = 5;
    const TextLayout cramped = generator.Generate(text, s);
    EXPECT_EQ(cramped.fontSize, 8.f);
    EXPECT_FALSE(cramped.fits);
}

TEST_F(TextGeneratorTest, LongWordShrinksWhenAutoSizingAndSplitsOtherwise) {
    const char* word = "Antidisestablishmentarianism";
    // The box is 60% as wide as the word at size 40 and far higher than needed, so only the width
    // can be the problem.
    auto s = Settings(40, Measure(word, 40) * 0.6f, 500);
    const TextLayout split = generator.Generate(word, s);
    EXPECT_GT(split.lines.size(), 1u);
    // A split word counts as not fitting, even though each piece is within the width and the
    // height is ample.
    EXPECT_FALSE(split.fits);
    EXPECT_EQ(split.glyphs.size(), std::string_view(word).size());
    for (const auto& line : split.lines) EXPECT_LE(line.width, s.width + 1e-3);
    // Blanks before the word stay on its first line rather than making an empty one.
    const TextLayout indented = generator.Generate(std::string("  ") + word, s);
    EXPECT_EQ(indented.lines.size(), split.lines.size());
    EXPECT_GT(indented.lines[0].width, s.width * 0.5f);

    s.autoSize = true;
    s.fontSizeMin = 10;
    s.fontSizeMax = 40;
    const TextLayout shrunk = generator.Generate(word, s);
    EXPECT_EQ(shrunk.lines.size(), 1u);
    EXPECT_TRUE(shrunk.fits);
    // Text width grows in proportion to font size, so a box of 60% of the width at size 40 allows
    // about 40 * 0.6 = 24. The tolerance leaves room for the steps of the search.
    EXPECT_NEAR(shrunk.fontSize, 40 * 0.6f, 0.2f);
}

TEST_F(TextGeneratorTest, InlineSpriteTakesItsPlaceInTheLine) {
    const std::vector<InlineSprite> sprites = {{"coin", 1.f, 1.f}, {"video", 2.f, 1.f}};
    auto s = Settings(30);
    // The settings only point to the sprite list, so the vector must outlive the calls to
    // Generate.
    s.sprites = &sprites;
    s.color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    const TextLayout layout = generator.Generate("a<sprite name=\"video\">b", s);
    ASSERT_EQ(layout.sprites.size(), 1u);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    const SpriteQuad& sprite = layout.sprites[0];
    // The index refers to the caller's sprite list, not to the order in the text: "video" is the
    // second entry, hence 1.
    EXPECT_EQ(sprite.spriteIndex, 1);
    EXPECT_EQ(sprite.name, "video");
    const float a = Measure("a", 30);
    const float height = Band() * 30;
    EXPECT_NEAR(sprite.x0, a, 1e-3);
    // The entry's 2 makes the sprite twice as wide as the band is high, and its 1 makes it exactly
    // as high as the band.
    EXPECT_NEAR(sprite.x1 - sprite.x0, 2 * height, 1e-3);
    EXPECT_NEAR(sprite.y0, 0.f, 1e-3);  // the band runs from the ascender to the descender
    EXPECT_NEAR(sprite.y1, height, 1e-3);
    EXPECT_NEAR(layout.width, a + 2 * height + Measure("b", 30), 1e-3);
    EXPECT_GE(layout.glyphs[1].x0, sprite.x1);
    // A sprite takes only the alpha of the text colour and stays white otherwise, so its image
    // keeps its own colours. Glyphs take the whole colour.
    EXPECT_EQ(sprite.color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(layout.glyphs[0].color, s.color);

    // The game's get label: the video sprite, a blank and the word.
    const TextLayout label = generator.Generate("<sprite name=\"video\"> Get!", s);
    ASSERT_EQ(label.sprites.size(), 1u);
    EXPECT_NEAR(label.sprites[0].x0, 0.f, 1e-3);
}

TEST_F(TextGeneratorTest, UnknownSpriteIsReportedAndLeavesNoGap) {
    LogCapture log;
    auto s = Settings(30);
    const TextLayout layout = generator.Generate("a<sprite name=\"video\">b", s);
    EXPECT_TRUE(layout.sprites.empty());
    // The unknown tag is neither drawn as text nor given any width, so the line measures the same
    // as "ab".
    EXPECT_NEAR(layout.width, Measure("ab", 30), 1e-3);
    EXPECT_TRUE(log.Contains("no inline sprite named 'video'", LogLevel::Warning));
}

TEST_F(TextGeneratorTest, QuadsMapAtlasPixelsAtTheDrawnSize) {
    auto s = Settings(20);
    s.pixelsPerUnit = 2.f;  // the canvas is drawn at twice its units: glyphs render at 40 px
    const TextLayout layout = generator.Generate("H", s);
    ASSERT_EQ(layout.glyphs.size(), 1u);
    const GlyphQuad& q = layout.glyphs[0];
    const AtlasPage& page = atlas.Page(q.atlasPage);
    const float pixelsWide = (q.u1 - q.u0) * static_cast<float>(page.width);
    const float pixelsHigh = (q.v1 - q.v0) * static_cast<float>(page.height);
    // The texture span times the page size gives raster pixels; dividing by the 2 pixels per unit
    // brings them back to layout units.
    EXPECT_NEAR(q.x1 - q.x0, pixelsWide / 2.f, 1e-3);
    EXPECT_NEAR(q.y1 - q.y0, pixelsHigh / 2.f, 1e-3);
    // The y axis points down and the line starts at 0, so the bottom edge of a letter without a
    // descender lies at the ascender. Half a unit of tolerance is one raster pixel here.
    EXPECT_NEAR(q.y1, Ascender() * 20, 0.5f);  // 'H' sits on the baseline
    EXPECT_TRUE(atlas.Contains(*font->Primary(), font->Primary()->GlyphIndex(U'H'), 40));

    // The glyph's rectangle holds ink: a solid stem in its middle row.
    const int x0 = static_cast<int>(q.u0 * page.width), y = static_cast<int>((q.v0 + q.v1) / 2 * page.height);
    int solid = 0;
    for (int x = x0; x < x0 + static_cast<int>(pixelsWide); ++x)
        solid += page.pixels[y * page.width + x] > 200;
    EXPECT_GT(solid, 4);
}

TEST_F(TextGeneratorTest, WarmTextNeitherReshapesNorTouchesTheAtlas) {
    auto s = Settings(25, 200);
    const char* text = "Level 12\nTap to strike";
    // The first call fills the shaping cache and the atlas; the counts taken after it are the
    // baseline for the second call.
    generator.Generate(text, s);
    const std::size_t shapes = generator.ShapeCount();
    const std::size_t glyphs = atlas.GlyphCount();
    const std::uint32_t version = atlas.Page(0).version;
    // Clears the area left by the first call, so a non-empty rectangle later could only come from
    // the second one.
    atlas.TakeDirtyRect(0);

    s.fontSize = 25.8f;  // same raster bucket
    s.horizontalAlignment = HorizontalAlignment::Right;
    // The new size and alignment move the quads, but the shaped text and the rendered glyphs can
    // be used again as they are.
    const TextLayout layout = generator.Generate(text, s);
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(generator.ShapeCount(), shapes);
    EXPECT_EQ(atlas.GlyphCount(), glyphs);
    EXPECT_EQ(atlas.Page(0).version, version);
    EXPECT_TRUE(atlas.TakeDirtyRect(0).Empty());
}

TEST_F(TextGeneratorTest, MixedScriptsAndMissingGlyphsLayOutWithoutFailing) {
    auto s = Settings(32, 600);
    const TextLayout layout =
        generator.Generate("Hello Привет क्षत्रिय ที่นี่ \uFE96\uFEF4\uFE91 \U0001F600 \xff", s);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_GT(layout.glyphs.size(), 20u);
    for (const auto& q : layout.glyphs) {
        // Blanks and other glyphs without ink must give no quad at all, so each quad present has a
        // positive area and a real page.
        EXPECT_LT(q.x0, q.x1);
        EXPECT_LT(q.y0, q.y1);
        EXPECT_GE(q.atlasPage, 0);
    }
}

TEST_F(TextGeneratorTest, NothingToDraw) {
    auto s = Settings(30, 100, 100);
    // Empty text gives no lines at all, while for text made of blanks only the absence of glyphs
    // is checked.
    EXPECT_TRUE(generator.Generate("", s).lines.empty());
    EXPECT_TRUE(generator.Generate("   ", s).glyphs.empty());
    s.font = nullptr;
    EXPECT_TRUE(generator.Generate("text", s).glyphs.empty());
    const FontAsset empty("empty", {});
    s.font = &empty;
    EXPECT_TRUE(generator.Generate("text", s).glyphs.empty());
    // The working font is put back so that the zero size alone accounts for the empty result.
    s.font = font.get();
    s.fontSize = 0;
    EXPECT_TRUE(generator.Generate("text", s).glyphs.empty());
}
