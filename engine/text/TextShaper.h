#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct hb_buffer_t;

namespace Engine {

class FontAsset;

// One shaped glyph. Sizes are in em, so one shaping serves every font size.
struct ShapedGlyph {
    std::uint32_t glyph = 0;    // glyph index in its face; 0 is .notdef
    std::uint32_t cluster = 0;  // byte offset in the source text of the character(s) it shows
    float advance = 0.f;
    float offsetX = 0.f;
    float offsetY = 0.f;       // up from the baseline
    std::int16_t face = 0;     // index into the font asset's faces
    std::int16_t sprite = -1;  // index into ShapedText::spriteNames for an inline sprite, else -1
    bool space = false;        // a blank a line may break at
    bool clusterStart = true;  // first glyph of its cluster: a word may be split before it
};

struct ShapedParagraph {
    std::vector<ShapedGlyph> glyphs;
};

// A text split at "\n" into paragraphs, each shaped in drawing order.
struct ShapedText {
    std::vector<ShapedParagraph> paragraphs;
    std::vector<std::string> spriteNames;
};

// Splits each paragraph into runs of one script and one face of the chain (the first face that
// has the characters) and shapes every run with HarfBuzz, left to right and without bidi
// reordering: text arrives in the order it is to be drawn (pre-shaped Arabic, reversed Hebrew).
// The markup understood is the inline sprite tag <sprite name="video"> (quotes optional); any
// other '<' is plain text.
class TextShaper final {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    ShapedText Shape(std::string_view text, const FontAsset& font);

    // Parses a sprite tag starting at `offset` (which holds '<'); on success gives the name and the
    // offset just past '>'.
    static bool ParseSpriteTag(std::string_view text, std::size_t offset, std::string& name,
                               std::size_t& end);

private:
    hb_buffer_t* _buffer = nullptr;
};

}  // namespace Engine
