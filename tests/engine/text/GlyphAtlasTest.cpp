/*
 * Checks how GlyphAtlas picks a raster size, packs glyphs into pages and reports changed areas. A
 * glyph is requested by font, glyph index and pixel size; the first request renders and places it,
 * and later ones return the same entry. The tests choose page sizes small enough to force a second
 * page or to make a glyph too large for any page.
 */
#include "text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "text/FontLibrary.h"

using namespace Engine;

TEST(GlyphAtlasTest, BucketsNeverRenderSmallerThanDrawn) {
    // The samples follow steps that widen with size: 12.3 goes up to 13, 24.5 to 26, 49 to 52 and
    // 97 to 104. Zero and negative sizes give 0, and 256 is the ceiling, so 900 also gives 256.
    const std::pair<float, int> cases[] = {
        {0.f, 0},   {-3.f, 0},  {0.4f, 1},  {12.f, 12},  {12.3f, 13},  {24.f, 24},   {24.5f, 26},
        {47.f, 48}, {49.f, 52}, {96.f, 96}, {97.f, 104}, {200.f, 208}, {256.f, 256}, {900.f, 256},
    };
    for (const auto& [drawn, rendered] : cases) {
        SCOPED_TRACE(drawn);
        EXPECT_EQ(GlyphAtlas::BucketPixelSize(drawn), rendered);
    }
}

TEST(GlyphAtlasTest, FullPageOpensAnotherAndPlacedGlyphsStay) {
    FontLibrary library;
    const Font& font = *library.DefaultFont()->Primary();
    // A 128 px page cannot hold 26 letters at 60 px, which forces a second page.
    GlyphAtlas atlas(128);

    const AtlasGlyph& first = atlas.GetGlyph(font, font.GlyphIndex(U'W'), 60);
    // The reference would show any later change to the entry, so a copy keeps the original values
    // for comparison.
    const AtlasGlyph firstCopy = first;
    ASSERT_EQ(first.page, 0);
    // Taking the dirty rectangle also clears it, which is why the second call finds it empty.
    const AtlasRect dirty = atlas.TakeDirtyRect(0);
    EXPECT_FALSE(dirty.Empty());
    EXPECT_TRUE(atlas.TakeDirtyRect(0).Empty());

    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.GetGlyph(font, font.GlyphIndex(c), 60);
    EXPECT_GT(atlas.PageCount(), 1);
    // W was placed before the loop and is requested again inside it, yet counts once.
    EXPECT_EQ(atlas.GlyphCount(), 26u);
    const AtlasGlyph& again = atlas.GetGlyph(font, font.GlyphIndex(U'W'), 60);
    // The address is unchanged although 25 more glyphs and at least one page were added in
    // between.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.page, firstCopy.page);
    EXPECT_EQ(again.u0, firstCopy.u0);
    EXPECT_EQ(again.v0, firstCopy.v0);

    // No two glyphs overlap, padding included.
    std::vector<std::vector<AtlasRect>> placed(atlas.PageCount());
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        const AtlasGlyph& g = atlas.GetGlyph(font, font.GlyphIndex(c), 60);
        ASSERT_GE(g.page, 0);
        const int size = atlas.PageSize();
        // Texture coordinates are fractions of the page. Adding 0.5 before the cast rounds to the
        // nearest pixel; otherwise a product such as 36.9999 would be cut to 36.
        const AtlasRect r{static_cast<int>(g.u0 * size + 0.5f), static_cast<int>(g.v0 * size + 0.5f), g.width,
                          g.height};
        EXPECT_LE(r.x + r.width, size);
        EXPECT_LE(r.y + r.height, size);
        for (const AtlasRect& o : placed[g.page]) {
            // Two rectangles are apart if one ends at least Padding before the other begins on
            // either axis, so one true condition out of the four is enough.
            const bool apart =
                r.x + r.width + GlyphAtlas::Padding <= o.x || o.x + o.width + GlyphAtlas::Padding <= r.x ||
                r.y + r.height + GlyphAtlas::Padding <= o.y || o.y + o.height + GlyphAtlas::Padding <= r.y;
            EXPECT_TRUE(apart) << "glyph " << static_cast<char>(c);
        }
        placed[g.page].push_back(r);
    }
}

TEST(GlyphAtlasTest, SpacesAndOversizedGlyphsTakeNoRoom) {
    FontLibrary library;
    const Font& font = *library.DefaultFont()->Primary();
    GlyphAtlas atlas(64);
    // A blank has no ink: it gets page -1 and does not even cause a first page to be created.
    EXPECT_EQ(atlas.GetGlyph(font, font.GlyphIndex(U' '), 30).page, -1);
    EXPECT_EQ(atlas.PageCount(), 0);
    {
        LogCapture log;
        EXPECT_EQ(atlas.GetGlyph(font, font.GlyphIndex(U'W'), 200).page, -1);
        EXPECT_TRUE(log.Contains("larger than an atlas page", LogLevel::Warning));
        EXPECT_EQ(atlas.GetGlyph(font, font.GlyphCount() + 10, 30).page, -1);  // no such glyph
        EXPECT_TRUE(log.Contains("cannot be rendered at 30 px", LogLevel::Warning));
    }
}
