/*
 * Lays a string out as glyph and sprite quads inside an optional box. Generate shapes the text
 * through the cache, resolves its sprite names, settles the font size, breaks lines and then walks
 * them to emit quads, pulling bitmaps from the atlas. Shaped advances and line widths stay in em
 * until a size multiplies them, which lets Fits try many sizes on one shaped text. ResolveSprites
 * has to run before any line breaking, because Advance reads the tables it fills. Those tables and
 * the two Breaks buffers are members reused by each call.
 */
#include "text/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/Log.h"
#include "text/FontAsset.h"

namespace Engine {
namespace {

// Slack for float rounding, so that a text given exactly its measured width does not wrap.
constexpr float Epsilon = 1e-4f;
// Counts entries of all fonts together.
constexpr std::size_t MaxCachedShapes = 1024;

}  // namespace

void TextLayout::Clear() {
    glyphs.clear();
    sprites.clear();
    lines.clear();
    fontSize = width = height = 0.f;
    fits = true;
}

TextGenerator::TextGenerator(GlyphAtlas& atlas) : _atlas(atlas) {}

TextGenerator& TextGenerator::Shared() {
    static TextGenerator generator;
    return generator;
}

std::shared_ptr<const ShapedText> TextGenerator::Shape(std::string_view text, const FontAsset& font) {
    // This reference survives the purge below, which empties the inner maps but leaves them in
    // _cache.
    ShapeCache& cache = _cache[font.Id()];
    if (auto it = cache.find(text); it != cache.end()) return it->second;
    if (_cacheEntries >= MaxCachedShapes) {
        // Texts on screen are few; dropping everything now and then is cheaper than tracking use.
        for (auto& [id, entries] : _cache) entries.clear();
        _cacheEntries = 0;
    }
    auto shaped = std::make_shared<const ShapedText>(_shaper.Shape(text, font));
    ++_shapeCount;
    ++_cacheEntries;
    cache.emplace(std::string(text), shaped);
    // Shared ownership keeps a result usable after a later purge drops it from the cache.
    return shaped;
}

// In em. A sprite's width depends on the settings and not on shaping, so it comes from the table
// of the current text.
float TextGenerator::Advance(const ShapedGlyph& glyph) const {
    return glyph.sprite >= 0 ? _spriteAdvance[glyph.sprite] : glyph.advance;
}

// Greedy breaking in em, one paragraph at a time. Each paragraph yields at least one line, so an
// empty one still takes up a row. With advances of 0.5 for letters and 0.25 for blanks, "aa bb" at
// width 1.5 reaches 1.75 on the first b and breaks after the blank, giving two lines of width 1.0.
void TextGenerator::BreakLines(const ShapedText& shaped, float maxWidthEm, bool wrap, Breaks& out) const {
    out.lines.clear();
    out.widest = 0.f;
    out.splitWord = false;
    const bool bounded = wrap && maxWidthEm > 0.f;

    auto emit = [&](std::uint32_t paragraph, std::size_t begin, std::size_t end) {
        const auto& glyphs = shaped.paragraphs[paragraph].glyphs;
        // Trailing blanks stay in the line's range but not in its width, so they neither overflow
        // nor shift aligned text.
        std::size_t last = end;
        while (last > begin && glyphs[last - 1].space) --last;
        float width = 0.f;
        for (std::size_t k = begin; k < last; ++k) width += Advance(glyphs[k]);
        out.lines.push_back(
            {paragraph, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), width});
        out.widest = std::max(out.widest, width);
    };

    for (std::uint32_t p = 0; p < shaped.paragraphs.size(); ++p) {
        const auto& glyphs = shaped.paragraphs[p].glyphs;
        const std::size_t n = glyphs.size();
        if (!bounded) {
            emit(p, 0, n);
            continue;
        }
        std::size_t lineBegin = 0;
        std::size_t breakAt = SIZE_MAX;  // where the next line starts when breaking at the last blanks
        bool wordBeforeBreak = false;
        bool wordOnLine = false;
        float pen = 0.f;
        std::size_t i = 0;
        while (i < n) {
            if (glyphs[i].space) {
                pen += Advance(glyphs[i]);
                ++i;
                // Only blanks that follow a word offer a break, which keeps leading blanks
                // attached to the first word.
                if (wordOnLine) {
                    breakAt = i;
                    wordBeforeBreak = true;
                }
                continue;
            }
            std::size_t j = i + 1;
            while (j < n && !glyphs[j].clusterStart && !glyphs[j].space) ++j;
            // A cluster is measured and placed whole, so a base and its marks cannot land on
            // different lines.
            float cluster = 0.f;
            for (std::size_t k = i; k < j; ++k) cluster += Advance(glyphs[k]);

            // Leading blanks alone never make a line of their own.
            if (pen + cluster > maxWidthEm + Epsilon && wordOnLine) {
                if (breakAt != SIZE_MAX && wordBeforeBreak) {
                    emit(p, lineBegin, breakAt);
                    lineBegin = breakAt;
                    pen = 0.f;
                    // The part of the current word already passed moves to the new line, so its
                    // width is counted again from there.
                    for (std::size_t k = lineBegin; k < i; ++k) pen += Advance(glyphs[k]);
                    breakAt = SIZE_MAX;
                    wordBeforeBreak = false;
                    // False when the overflowing cluster is the first of its word; it then goes
                    // onto the new line whatever its width, and the loop moves on.
                    wordOnLine = i > lineBegin;
                    continue;  // the rest of the word may still be too wide
                }
                // One word wider than the line: split it between clusters.
                out.splitWord = true;
                // Glyph i is not consumed here. With wordOnLine now false the next pass must place
                // it, so the loop cannot stall.
                emit(p, lineBegin, i);
                lineBegin = i;
                pen = 0.f;
                breakAt = SIZE_MAX;
                wordBeforeBreak = false;
                wordOnLine = false;
                continue;
            }
            if (cluster > maxWidthEm + Epsilon) out.splitWord = true;  // a single cluster that no line holds
            pen += cluster;
            wordOnLine = true;
            i = j;
        }
        emit(p, lineBegin, n);
    }
}

// Tests one size without shaping again. A split word counts as not fitting, which makes
// auto-sizing prefer a smaller size over a cut word. The caller must pass a size above 0, since
// the width is divided by it.
bool TextGenerator::Fits(const ShapedText& shaped, const TextGenerationSettings& settings,
                         const Metrics& metrics, float size, Breaks& scratch) const {
    BreakLines(shaped, settings.width > 0.f ? settings.width / size : 0.f, settings.wrap, scratch);
    // The widest line is checked as well because without wrapping a line may be longer than the
    // box.
    if (settings.width > 0.f && (scratch.splitWord || scratch.widest * size > settings.width + Epsilon))
        return false;
    if (settings.height > 0.f && !scratch.lines.empty()) {
        // N lines need N - 1 line advances plus one ascender-to-descender band, so line spacing
        // does not affect a single line.
        const float block =
            static_cast<float>(scratch.lines.size() - 1) * metrics.lineHeight * settings.lineSpacing * size +
            (metrics.ascender - metrics.descender) * size;
        if (block > settings.height + Epsilon) return false;
    }
    return true;
}

// Fills one table slot per entry of spriteNames. A name that is not found keeps index -1 and
// advance 0: it takes no room, draws nothing and is logged on each layout.
void TextGenerator::ResolveSprites(const ShapedText& shaped, const TextGenerationSettings& settings,
                                   const Metrics& metrics) {
    _spriteAdvance.assign(shaped.spriteNames.size(), 0.f);
    _spriteIndex.assign(shaped.spriteNames.size(), -1);
    for (std::size_t s = 0; s < shaped.spriteNames.size(); ++s) {
        const std::string& name = shaped.spriteNames[s];
        if (settings.sprites) {
            for (std::size_t k = 0; k < settings.sprites->size(); ++k) {
                const InlineSprite& sprite = (*settings.sprites)[k];
                if (sprite.name != name) continue;
                _spriteIndex[s] = static_cast<int>(k);
                // A band of 1.25 em with scale 1 and aspect 2 gives an advance of 2.5 em.
                _spriteAdvance[s] = (metrics.ascender - metrics.descender) * sprite.scale * sprite.aspect;
                // With duplicate names the first one wins.
                break;
            }
        }
        if (_spriteIndex[s] < 0)
            Log::Warning(fmt::format("Text: no inline sprite named '{}' in the text's sprite set", name));
    }
}

TextLayout TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings) {
    TextLayout layout;
    Generate(text, settings, layout);
    return layout;
}

void TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings, TextLayout& out) {
    out.Clear();
    // The cleared layout is the answer here: no lines, size 0 and fits true.
    if (settings.font == nullptr || settings.font->Primary() == nullptr || text.empty()) return;
    const FontAsset& font = *settings.font;
    const Font& primary = *font.Primary();
    const Metrics metrics{primary.Ascender(), primary.Descender(), primary.LineHeight()};
    const auto shaped = Shape(text, font);
    ResolveSprites(*shaped, settings, metrics);

    float size = settings.fontSize;
    if (settings.autoSize) {
        // Swapped limits collapse to one size: min 80 and max 72 give 72 for both. The floor of
        // 0.01 keeps the division in Fits valid.
        const float low = std::max(std::min(settings.fontSizeMin, settings.fontSizeMax), 0.01f);
        const float high = std::max(settings.fontSizeMax, low);
        if (Fits(*shaped, settings, metrics, high, _scratch)) {
            size = high;
        } else if (!Fits(*shaped, settings, metrics, low, _scratch)) {
            size = low;
        } else {
            // Invariant: lo fits, hi does not.
            float lo = low, hi = high;
            // Each pass halves the range: 10 to 72 takes 12 passes to get below 0.02.
            while (hi - lo > 0.02f) {
                const float mid = 0.5f * (lo + hi);
                (Fits(*shaped, settings, metrics, mid, _scratch) ? lo : hi) = mid;
            }
            size = lo;
        }
    }
    // Also stops NaN, before Fits divides by the size.
    if (!(size > 0.f)) return;

    // Run again for the final size, because _scratch holds the breaks of the last size tried,
    // which may have been rejected.
    out.fits = Fits(*shaped, settings, metrics, size, _breaks);
    out.fontSize = size;
    out.width = _breaks.widest * size;
    const float lineAdvance = metrics.lineHeight * settings.lineSpacing * size;
    const std::size_t lineCount = _breaks.lines.size();
    out.height = lineCount == 0 ? 0.f
                                : static_cast<float>(lineCount - 1) * lineAdvance +
                                      (metrics.ascender - metrics.descender) * size;

    // Without a set width, lines align against the widest one, so centring still works in an
    // unbounded text.
    const float boxWidth = settings.width > 0.f ? settings.width : out.width;
    const float boxHeight = settings.height > 0.f ? settings.height : out.height;
    // Stays negative when the text is taller than the box: Middle with height 120 in a box of 100
    // starts at -10 and spills equally at both ends.
    float top = 0.f;
    if (settings.verticalAlignment == VerticalAlignment::Middle) top = 0.5f * (boxHeight - out.height);
    if (settings.verticalAlignment == VerticalAlignment::Bottom) top = boxHeight - out.height;

    // Size 36 at 1.5 pixels per unit asks for 54 and renders at 56, so a bitmap 28 pixels tall
    // covers 18 units.
    const int rasterSize = GlyphAtlas::BucketPixelSize(size * settings.pixelsPerUnit);
    // Layout units per pixel of the rendered glyph.
    const float unit = rasterSize > 0 ? size / static_cast<float>(rasterSize) : 0.f;
    const float spriteBand = (metrics.ascender - metrics.descender) * size;
    // Height of the band's middle above the baseline. Ascender 1.0 and descender -0.25 at size 40
    // give a band of 50 and a centre of 15, so a sprite of scale 1 runs from 40 above the baseline
    // to 10 below.
    const float spriteCentre = 0.5f * (metrics.ascender + metrics.descender) * size;
    const Color spriteColor(1.f, 1.f, 1.f, settings.color.a);

    out.lines.reserve(lineCount);
    for (std::size_t l = 0; l < lineCount; ++l) {
        const Line& line = _breaks.lines[l];
        const float width = line.width * size;
        float x = 0.f;
        if (settings.horizontalAlignment == HorizontalAlignment::Center) x = 0.5f * (boxWidth - width);
        if (settings.horizontalAlignment == HorizontalAlignment::Right) x = boxWidth - width;
        const float baseline = top + metrics.ascender * size + static_cast<float>(l) * lineAdvance;
        out.lines.push_back({x, baseline, width});

        const auto& glyphs = shaped->paragraphs[line.paragraph].glyphs;
        float pen = x;
        for (std::uint32_t k = line.begin; k < line.end; ++k) {
            const ShapedGlyph& g = glyphs[k];
            if (g.sprite >= 0) {
                const int index = _spriteIndex[g.sprite];
                if (index >= 0) {
                    const InlineSprite& sprite = (*settings.sprites)[index];
                    const float h = spriteBand * sprite.scale;
                    const float y0 = baseline - spriteCentre - 0.5f * h;
                    out.sprites.push_back({pen, y0, pen + h * sprite.aspect, y0 + h, index,
                                           shaped->spriteNames[g.sprite], spriteColor});
                }
                pen += Advance(g) * size;
                continue;
            }
            if (rasterSize > 0 && !g.space) {
                const AtlasGlyph& a = _atlas.GetGlyph(*font.Face(g.face), g.glyph, rasterSize);
                // A glyph without a bitmap adds no quad, yet the pen still moves by its advance
                // below.
                if (a.page >= 0) {
                    const float ox = pen + g.offsetX * size;
                    // Shaping offsets point up while layout y points down, hence the subtraction
                    // here and for the bitmap's top.
                    const float oy = baseline - g.offsetY * size;
                    const float x0 = ox + static_cast<float>(a.left) * unit;
                    const float y0 = oy - static_cast<float>(a.top) * unit;
                    out.glyphs.push_back({x0, y0, x0 + static_cast<float>(a.width) * unit,
                                          y0 + static_cast<float>(a.height) * unit, a.u0, a.v0, a.u1, a.v1,
                                          a.page, settings.color});
                }
            }
            pen += g.advance * size;
        }
    }
}

}  // namespace Engine
