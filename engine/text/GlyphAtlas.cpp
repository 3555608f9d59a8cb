/*
 * Renders glyphs on demand and packs their bitmaps into square pages that a renderer can mirror as
 * textures. GetGlyph drives it: a hit in the glyph map returns at once, while a miss rasterizes,
 * asks Place for a spot, copies the pixels and records the UVs. Place tries the existing pages in
 * order through PlaceOnPage and adds a page when none has room. _pages and _states grow together,
 * so one index reaches both a page's pixels and its shelves.
 */
#include "text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "core/Log.h"
#include "text/Font.h"

namespace Engine {

void AtlasRect::Include(const AtlasRect& other) {
    // An empty rectangle must not count, or its 0,0 corner would stretch the union to the page
    // origin.
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    // Both far edges are taken before x and y change. {10, 10, 5, 5} with {20, 8, 4, 4} gives
    // right 24 and bottom 15, hence {10, 8, 14, 7}.
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x);
    y = std::min(y, other.y);
    width = right - x;
    height = bottom - y;
}

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(std::max(pageSize, 64)) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

int GlyphAtlas::BucketPixelSize(float pixelSize) {
    // Written as a negated test so that NaN also returns 0.
    if (!(pixelSize > 0.f)) return 0;
    // The 0.01 absorbs float noise: 12.005 stays 12 instead of becoming 13.
    const int exact = static_cast<int>(std::ceil(pixelSize - 0.01f));
    if (exact <= 24) return std::max(exact, 1);
    // Steps of about 1/12 of the size: invisible when scaled down, few enough to keep the atlas warm.
    int step = 2;
    if (exact > 48) step = 4;
    if (exact > 96) step = 8;
    if (exact > 192) step = 16;
    // Rounds up to a multiple of the step: 25 gives 26, 54 gives 56, 100 gives 104.
    return std::min((exact + step - 1) / step * step, MaxPixelSize);
}

// Packs the font id from bit 40, the size in bits 24 to 39 and the glyph index in the low 24 bits.
std::uint64_t GlyphAtlas::Key(const Font& font, std::uint32_t glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(font.Id()) << 40) |
           (static_cast<std::uint64_t>(pixelSize & 0xffff) << 24) | (glyph & 0xffffff);
}

bool GlyphAtlas::Contains(const Font& font, std::uint32_t glyph, int pixelSize) const {
    return _glyphs.contains(Key(font, glyph, pixelSize));
}

const AtlasGlyph& GlyphAtlas::GetGlyph(const Font& font, std::uint32_t glyph, int pixelSize) {
    const std::uint64_t key = Key(font, glyph, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    AtlasGlyph entry;
    entry.pixelSize = pixelSize;
    GlyphBitmap bitmap;
    if (!font.Rasterize(glyph, pixelSize, bitmap)) {
        Log::Warning(
            fmt::format("Glyph {} of '{}' cannot be rendered at {} px", glyph, font.Path(), pixelSize));
        // The failure is stored too, with page -1, so later requests neither rasterize nor log
        // again.
        return _glyphs.emplace(key, entry).first->second;
    }
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    if (bitmap.width == 0) return _glyphs.emplace(key, entry).first->second;

    int page = 0, x = 0, y = 0;
    if (!Place(bitmap.width + 2 * Padding, bitmap.height + 2 * Padding, page, x, y)) {
        Log::Warning(fmt::format("Glyph {} of '{}' at {} px is larger than an atlas page", glyph, font.Path(),
                                 pixelSize));
        entry.width = entry.height = 0;
        return _glyphs.emplace(key, entry).first->second;
    }
    // Taken only after Place, which may append to _pages and so move its elements.
    AtlasPage& target = _pages[page];
    const int gx = x + Padding, gy = y + Padding;
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&target.pixels[static_cast<std::size_t>(gy + row) * target.width + gx],
                    &bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width],
                    static_cast<std::size_t>(bitmap.width));
    ++target.version;
    target.dirty.Include({gx, gy, bitmap.width, bitmap.height});

    entry.page = page;
    const float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
    entry.u0 = static_cast<float>(gx) / w;
    entry.v0 = static_cast<float>(gy) / h;
    entry.u1 = static_cast<float>(gx + bitmap.width) / w;
    entry.v1 = static_cast<float>(gy + bitmap.height) / h;
    return _glyphs.emplace(key, entry).first->second;
}

bool GlyphAtlas::PlaceOnPage(int page, int width, int height, int& x, int& y) {
    PageState& state = _states[page];
    // Best shelf: the lowest one tall enough, so small glyphs do not waste tall rows.
    Shelf* best = nullptr;
    for (Shelf& shelf : state.shelves) {
        if (shelf.height >= height && shelf.x + width <= _pageSize && (!best || shelf.height < best->height))
            best = &shelf;
    }
    // A shelf may be up to about half again as tall as the glyph: height 20 accepts shelves up to
    // 32. Anything taller waits until no new shelf fits.
    if (best && best->height <= height + height / 2 + 2) {
        x = best->x;
        y = best->y;
        best->x += width;
        return true;
    }
    if (state.nextY + height <= _pageSize) {
        state.shelves.push_back({state.nextY, height, width});
        x = 0;
        y = state.nextY;
        state.nextY += height;
        return true;
    }
    // No height is left for a new shelf, so a wasteful spot beats adding a page.
    if (best) {
        x = best->x;
        y = best->y;
        best->x += width;
        return true;
    }
    return false;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // Past this check an empty page can hold the box, so the final PlaceOnPage call succeeds.
    if (width > _pageSize || height > _pageSize) return false;
    for (int i = 0; i < PageCount(); ++i) {
        if (PlaceOnPage(i, width, height, x, y)) {
            page = i;
            return true;
        }
    }
    AtlasPage fresh;
    fresh.width = fresh.height = _pageSize;
    fresh.pixels.assign(static_cast<std::size_t>(_pageSize) * _pageSize, 0);
    fresh.version = 1;
    _pages.push_back(std::move(fresh));
    _states.emplace_back();
    if (_pages.size() > 4)
        Log::Warning(fmt::format("Glyph atlas has grown to {} pages of {} px", _pages.size(), _pageSize));
    page = PageCount() - 1;
    return PlaceOnPage(page, width, height, x, y);
}

// Reading resets the area, so a second caller would miss it; the page's version is left as it is.
AtlasRect GlyphAtlas::TakeDirtyRect(int page) {
    AtlasRect rect = _pages[page].dirty;
    _pages[page].dirty = {};
    return rect;
}

}  // namespace Engine
