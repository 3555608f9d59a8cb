#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "text/GlyphAtlas.h"
#include "text/TextShaper.h"

namespace Engine {

class FontAsset;

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A picture a text can show inline with <sprite name="...">. Its box is as tall as the font's
// ascender-to-descender band times `scale`, `aspect` (width / height) wide, centred on that band.
struct InlineSprite {
    std::string name;
    float aspect = 1.f;
    float scale = 1.f;
};

// How to lay a text out. Lengths are layout units (the UI's canvas units); a size of 0 leaves that
// direction unbounded (no wrapping, no height limit), which is how a text is measured.
struct TextGenerationSettings {
    const FontAsset* font = nullptr;
    float fontSize = 36.f;  // em height; the largest when auto-sizing
    bool autoSize = false;  // pick the largest size in [min, max] that fits
    float fontSizeMin = 10.f;
    float fontSizeMax = 72.f;
    float width = 0.f;
    float height = 0.f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;         // false: lines only break at "\n" and may overflow
    float lineSpacing = 1.f;  // multiplies the font's line height
    Color color = Color::White();
    float pixelsPerUnit = 1.f;  // screen pixels per layout unit: glyphs render at the drawn size
    const std::vector<InlineSprite>* sprites = nullptr;
};

// All positions are relative to the layout rectangle's top-left corner, x right and y DOWN, in layout
// units. UVs address GlyphAtlas::Page(atlasPage), v = 0 at its first pixel row.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    int atlasPage;
    Color color;
};

// An inline sprite's box; `spriteIndex` indexes TextGenerationSettings::sprites. Sprites keep their
// own colours and take the text's alpha.
struct SpriteQuad {
    float x0, y0, x1, y1;
    int spriteIndex;
    std::string name;
    Color color;
};

struct TextLine {
    float x = 0.f;         // left edge of the line's first glyph advance
    float baseline = 0.f;  // y of the baseline
    float width = 0.f;     // advance width without trailing blanks
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;  // in drawing order
    std::vector<SpriteQuad> sprites;
    std::vector<TextLine> lines;
    float fontSize = 0.f;  // the size used (the chosen one when auto-sizing)
    float width = 0.f;     // widest line
    float height = 0.f;    // from the first line's ascender to the last line's descender
    bool fits = true;      // false: overflows the rectangle, or a word had to be split
    void Clear();
};

// Turns strings into positioned glyph quads. Shaping is cached per (text, font asset) and is size
// independent, so auto-sizing and resizing do not shape again; glyphs are rendered into the atlas at
// the drawn pixel size (bucketed) the first time they are needed.
class TextGenerator final {
public:
    explicit TextGenerator(GlyphAtlas& atlas = GlyphAtlas::Shared());
    static TextGenerator& Shared();

    TextLayout Generate(std::string_view text, const TextGenerationSettings& settings);
    // Reuses the vectors of `out`, for texts that change often.
    void Generate(std::string_view text, const TextGenerationSettings& settings, TextLayout& out);

    std::shared_ptr<const ShapedText> Shape(std::string_view text, const FontAsset& font);

    std::size_t ShapeCount() const { return _shapeCount; }  // cache misses so far

private:
    struct Line {
        std::uint32_t paragraph, begin, end;
        float width;  // em
    };
    struct Breaks {
        std::vector<Line> lines;
        float widest = 0.f;      // em
        bool splitWord = false;  // a word (or a single cluster) was wider than the line
    };
    struct Metrics {
        float ascender, descender, lineHeight;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ShapeCache =
        std::unordered_map<std::string, std::shared_ptr<const ShapedText>, StringHash, std::equal_to<>>;

    void BreakLines(const ShapedText& shaped, float maxWidthEm, bool wrap, Breaks& out) const;
    bool Fits(const ShapedText& shaped, const TextGenerationSettings& settings, const Metrics& metrics,
              float size, Breaks& scratch) const;
    void ResolveSprites(const ShapedText& shaped, const TextGenerationSettings& settings,
                        const Metrics& metrics);
    float Advance(const ShapedGlyph& glyph) const;

    GlyphAtlas& _atlas;
    TextShaper _shaper;
    std::unordered_map<std::uint32_t, ShapeCache> _cache;
    std::size_t _cacheEntries = 0;
    std::size_t _shapeCount = 0;
    Breaks _breaks;
    Breaks _scratch;
    std::vector<float> _spriteAdvance;  // em, per sprite of the text being laid out
    std::vector<int> _spriteIndex;
};

}  // namespace Engine
