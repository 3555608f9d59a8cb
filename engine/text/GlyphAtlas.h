#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

class Font;

// A rectangle of atlas pixels; width or height 0 means empty.
struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    void Include(const AtlasRect& other);
};

// One single-channel page: 8-bit coverage, row 0 first (v = 0 is row 0). `version` grows with
// every write so a renderer knows to upload; `dirty` bounds what changed since TakeDirtyRect.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 0;
    AtlasRect dirty;
};

// Where a glyph sits in the atlas and how it sits on the pen, in pixels of its raster size.
struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space, or a glyph that could not be rendered)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap offset from the pen; top is up from the baseline
    int pixelSize = 0;      // the size it was rendered at
};

// Rendered glyphs keyed by (font, glyph, pixel size), shelf-packed into fixed-size pages; a new
// page is added when one is full, so a glyph never moves once placed and layouts stay valid.
class GlyphAtlas final {
public:
    static constexpr int Padding = 1;  // empty pixels around each glyph so bilinear filtering stays clean
    static constexpr int MaxPixelSize = 256;

    // A page holds a few hundred glyphs at the sizes the UI draws (one language's texts take one); each
    // costs its pixels three times over (here, the texture's copy, the driver's), so pages stay small.
    explicit GlyphAtlas(int pageSize = 512);
    static GlyphAtlas& Shared();

    // The size to render for a drawn size: exact up to 24 px, then coarser steps, so the few sizes a
    // scaling UI asks for share glyphs. Never smaller than asked (glyphs are only ever scaled down),
    // except above MaxPixelSize.
    static int BucketPixelSize(float pixelSize);

    // Renders on first use. The reference stays valid for the atlas's life.
    const AtlasGlyph& GetGlyph(const Font& font, std::uint32_t glyph, int pixelSize);
    bool Contains(const Font& font, std::uint32_t glyph, int pixelSize) const;

    int PageSize() const { return _pageSize; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const AtlasPage& Page(int index) const { return _pages[index]; }
    // The area written since the last call (empty when nothing changed), then forgets it.
    AtlasRect TakeDirtyRect(int page);
    std::size_t GlyphCount() const { return _glyphs.size(); }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    static std::uint64_t Key(const Font& font, std::uint32_t glyph, int pixelSize);
    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOnPage(int page, int width, int height, int& x, int& y);

    int _pageSize;
    std::vector<AtlasPage> _pages;
    std::vector<PageState> _states;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
};

}  // namespace Engine
