#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace Engine {

// A font file that cannot be used; the message names the file and what is wrong with it.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One glyph rendered as 8-bit coverage, rows top to bottom. `left` and `top` place the bitmap
// against the pen position on the baseline (top is up from the baseline), in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

// One TrueType / OpenType face: FreeType rasterises it, HarfBuzz shapes with it. The file is
// mapped once and shared by both. Metrics are in em (font units divided by units per em).
class Font final {
public:
    // Throws FontError when the file is missing, unreadable or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return _path; }
    const std::string& FamilyName() const { return _family; }
    std::uint32_t Id() const { return _id; }
    int UnitsPerEm() const { return _unitsPerEm; }
    float Ascender() const { return _ascender; }
    float Descender() const { return _descender; }  // negative: below the baseline
    float LineHeight() const { return _lineHeight; }

    // Glyph of a character, 0 (.notdef) when the face has none.
    std::uint32_t GlyphIndex(char32_t c) const;
    bool HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }
    std::uint32_t GlyphCount() const;

    // Anti-aliased coverage of a glyph at a pixel size (the em height in pixels). False when
    // FreeType cannot render it; an empty bitmap (a space) is a success.
    bool Rasterize(std::uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

    hb_font_t* HarfBuzzFont() const { return _hbFont; }

private:
    Font() = default;

    std::string _path;
    std::string _family;
    std::uint32_t _id = 0;
    int _unitsPerEm = 1000;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineHeight = 1.2f;
    std::shared_ptr<FT_LibraryRec_> _library;
    FT_FaceRec_* _face = nullptr;
    hb_blob_t* _blob = nullptr;
    hb_face_t* _hbFace = nullptr;
    hb_font_t* _hbFont = nullptr;
};

}  // namespace Engine
