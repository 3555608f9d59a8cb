/*
 * Turns UTF-8 text into glyphs with positions in em, using HarfBuzz. Shape first decodes the text
 * into paragraphs of items, with ParseSpriteTag turning inline sprite tags into single placeholder
 * items. For each paragraph it then gives every item a script and a face, cuts runs where either
 * changes or a sprite stands, and shapes the runs one by one into a single glyph list. Item
 * indices within the paragraph serve as HarfBuzz clusters, which is how each glyph finds its way
 * back to its source byte.
 */
#include "text/TextShaper.h"

#include <hb.h>

#include "text/FontAsset.h"
#include "text/Unicode.h"

namespace Engine {
namespace {

// One decoded character; byte is its offset in the source text, and sprite indexes spriteNames or
// is -1 for ordinary text.
struct Item {
    char32_t c;
    std::uint32_t byte;
    std::int16_t sprite;
};

// Blanks where a line may break. The no-break spaces are left out (U+2007 explicitly, U+00A0 and
// U+202F by not being listed), while the zero-width space U+200B is included.
bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t' || (c >= 0x2000 && c <= 0x200b && c != 0x2007) || c == 0x205f ||
           c == 0x3000 || c == 0x1680;
}

bool IsNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

bool Equal(char a, char b) {
    // Setting bit 0x20 folds ASCII case. This holds for letters only, which is what the words
    // passed to MatchWord consist of.
    return (a | 0x20) == (b | 0x20);
}

// Moves i past the word on a match and leaves it untouched otherwise.
bool MatchWord(std::string_view text, std::size_t& i, std::string_view word) {
    if (i + word.size() > text.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (!Equal(text[i + k], word[k])) return false;
    i += word.size();
    return true;
}

void SkipBlanks(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

// Pre-shaped Arabic and reversed Hebrew reach us in visual order, where ligature and kerning
// lookups written for logical order could join or kern the wrong neighbours.
const hb_feature_t VisualOrderFeatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned int>(-1)},
    {HB_TAG('r', 'l', 'i', 'g'), 0, 0, static_cast<unsigned int>(-1)},
    {HB_TAG('c', 'l', 'i', 'g'), 0, 0, static_cast<unsigned int>(-1)},
    {HB_TAG('c', 'a', 'l', 't'), 0, 0, static_cast<unsigned int>(-1)},
    {HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned int>(-1)},
};

}  // namespace

// One buffer serves all runs and is refilled for each.
TextShaper::TextShaper() : _buffer(hb_buffer_create()) {}
TextShaper::~TextShaper() {
    hb_buffer_destroy(_buffer);
}

// Writes name and end only on success, so a malformed tag makes Shape carry on and treat its
// characters as plain text. For a tag at offset 0 with the quoted name coin and single blanks,
// start is 14, stop is 18 and end is 20.
bool TextShaper::ParseSpriteTag(std::string_view text, std::size_t offset, std::string& name,
                                std::size_t& end) {
    std::size_t i = offset;
    if (i >= text.size() || text[i] != '<') return false;
    ++i;
    if (!MatchWord(text, i, "sprite")) return false;
    // Demands a blank, so "spritename" run together is not a tag.
    if (i >= text.size() || text[i] != ' ') return false;
    SkipBlanks(text, i);
    if (!MatchWord(text, i, "name")) return false;
    SkipBlanks(text, i);
    if (i >= text.size() || text[i] != '=') return false;
    ++i;
    SkipBlanks(text, i);
    std::size_t start = i, stop = i;
    if (i < text.size() && text[i] == '"') {
        start = ++i;
        while (i < text.size() && text[i] != '"' && text[i] != '>') ++i;
        // The scan also stops at a closing bracket, so an unclosed quote fails here instead of
        // swallowing the text after it.
        if (i >= text.size() || text[i] != '"') return false;
        stop = i++;
        SkipBlanks(text, i);
    } else {
        while (i < text.size() && text[i] != '>' && text[i] != ' ' && text[i] != '"') ++i;
        stop = i;
        SkipBlanks(text, i);
    }
    if (i >= text.size() || text[i] != '>' || stop == start) return false;
    name.assign(text.substr(start, stop - start));
    end = i + 1;
    return true;
}

ShapedText TextShaper::Shape(std::string_view text, const FontAsset& font) {
    ShapedText result;
    // Face 0 is the fallback further down, so at least one face must exist.
    if (font.Faces().empty()) return result;
    // Starts with one paragraph and each newline adds another: empty text gives one empty
    // paragraph, and "a\n" gives two.
    std::vector<std::vector<Item>> paragraphs(1);
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint32_t>(i);
        if (text[i] == '<') {
            std::string name;
            std::size_t end = 0;
            if (ParseSpriteTag(text, i, name, end)) {
                const auto index = static_cast<std::int16_t>(result.spriteNames.size());
                result.spriteNames.push_back(std::move(name));
                // The object replacement character holds the sprite's place, keeping items and
                // codepoints index for index equal and showing its neighbours that something
                // stands there.
                paragraphs.back().push_back({U'\uFFFC', byte, index});
                i = end;
                continue;
            }
        }
        char32_t c = Unicode::Next(text, i);
        if (c == U'\n') {
            paragraphs.emplace_back();
            continue;
        }
        if (c == U'\t') c = U' ';
        // This drops the carriage return as well, so "\r\n" breaks just like "\n".
        if (c < 0x20 || c == 0x7f) continue;  // other control characters draw nothing
        paragraphs.back().push_back({c, byte, -1});
    }

    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    result.paragraphs.resize(paragraphs.size());
    std::vector<hb_script_t> scripts;
    std::vector<std::int16_t> faces;
    std::vector<std::uint32_t> codepoints;

    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const std::vector<Item>& items = paragraphs[p];
        std::vector<ShapedGlyph>& out = result.paragraphs[p].glyphs;
        const std::size_t n = items.size();
        if (n == 0) continue;

        // Neutral characters (spaces, digits, punctuation, marks) join the script before them,
        // or the first real script when they open the paragraph.
        scripts.assign(n, HB_SCRIPT_COMMON);
        hb_script_t first = HB_SCRIPT_COMMON;
        for (std::size_t i = 0; i < n; ++i) {
            scripts[i] = items[i].sprite >= 0 ? HB_SCRIPT_COMMON : hb_unicode_script(unicode, items[i].c);
            if (first == HB_SCRIPT_COMMON && !IsNeutral(scripts[i])) first = scripts[i];
        }
        // Starting from the first real script covers leading neutrals: digits and a space before
        // Hebrew become Hebrew. A paragraph with neutrals alone stays common.
        hb_script_t last = first;
        for (std::size_t i = 0; i < n; ++i) {
            if (IsNeutral(scripts[i]))
                scripts[i] = last;
            else
                last = scripts[i];
        }

        // A neutral character or a mark stays in the face before it when that face has it, so a
        // run is not cut by every space; anything else takes the first face that has it.
        faces.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const char32_t c = items[i].c;
            if (items[i].sprite >= 0) continue;
            const hb_script_t own = hb_unicode_script(unicode, c);
            const auto category = hb_unicode_general_category(unicode, c);
            const bool attaches =
                IsNeutral(own) || category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
                category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
                category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200c || c == 0x200d;
            // The item before must not be a sprite, since its face entry is only the initial 0 and
            // not a real choice.
            if (attaches && i > 0 && items[i - 1].sprite < 0 && font.Face(faces[i - 1])->HasGlyph(c)) {
                faces[i] = faces[i - 1];
                continue;
            }
            const int face = font.FaceFor(c);
            // When no face has the character, the first one takes it, so the index stays valid for
            // the lookups below.
            faces[i] = static_cast<std::int16_t>(face < 0 ? 0 : face);
        }

        codepoints.resize(n);
        for (std::size_t i = 0; i < n; ++i) codepoints[i] = items[i].c;

        // The largest value stands for no previous cluster, so the next glyph counts as a cluster
        // start; a sprite resets it too.
        std::uint32_t previousCluster = UINT32_MAX;
        for (std::size_t start = 0; start < n;) {
            if (items[start].sprite >= 0) {
                // A sprite bypasses HarfBuzz; its width is left to the layout step, which knows
                // the sprite set.
                ShapedGlyph g;
                g.cluster = items[start].byte;
                g.sprite = items[start].sprite;
                out.push_back(g);
                previousCluster = UINT32_MAX;
                ++start;
                continue;
            }
            std::size_t end = start + 1;
            while (end < n && items[end].sprite < 0 && scripts[end] == scripts[start] &&
                   faces[end] == faces[start])
                ++end;

            const Font& face = *font.Face(faces[start]);
            const float unitsPerEm = static_cast<float>(face.UnitsPerEm());
            // Clearing also drops the direction and script, so both are set again for each run.
            hb_buffer_clear_contents(_buffer);
            // The whole paragraph goes in as context so shaping at run edges sees the neighbours.
            hb_buffer_add_codepoints(_buffer, codepoints.data(), static_cast<int>(n),
                                     static_cast<unsigned>(start), static_cast<int>(end - start));
            // Left to right for every script, because the text already arrives in visual order;
            // another direction would reverse it again.
            hb_buffer_set_direction(_buffer, HB_DIRECTION_LTR);
            hb_buffer_set_script(_buffer, scripts[start]);
            const bool visualOrder = scripts[start] == HB_SCRIPT_ARABIC || scripts[start] == HB_SCRIPT_HEBREW;
            hb_shape(face.HarfBuzzFont(), _buffer, visualOrder ? VisualOrderFeatures : nullptr,
                     visualOrder ? static_cast<unsigned>(std::size(VisualOrderFeatures)) : 0u);

            unsigned int count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(_buffer, &count);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(_buffer, &count);
            for (unsigned int k = 0; k < count; ++k) {
                // Clusters count from the start of the paragraph and not of the run, because the
                // whole paragraph was passed in. In a run starting at item 5, the first glyph
                // reports cluster 5.
                const Item& item = items[infos[k].cluster];
                ShapedGlyph g;
                g.glyph = infos[k].codepoint;
                g.cluster = item.byte;
                // Dividing by the units per em makes the result independent of font size: 500 of
                // 1000 units is 0.5 em.
                g.advance = static_cast<float>(positions[k].x_advance) / unitsPerEm;
                g.offsetX = static_cast<float>(positions[k].x_offset) / unitsPerEm;
                g.offsetY = static_cast<float>(positions[k].y_offset) / unitsPerEm;
                g.face = faces[start];
                g.space = IsBreakSpace(item.c);
                // Further glyphs from the same source byte, such as a mark over its base, get
                // false, and line breaking uses this to keep them together.
                g.clusterStart = g.cluster != previousCluster;
                previousCluster = g.cluster;
                out.push_back(g);
            }
            start = end;
        }
    }
    return result;
}

}  // namespace Engine
