/*
 * Opens a font file once and gives it to both FreeType, which draws glyphs, and HarfBuzz, which
 * maps characters and shapes. Load checks the file, normalises its metrics to em units and builds
 * the HarfBuzz objects; a failed check throws and the half-built font cleans up after itself. Both
 * libraries read the same blob, so it has to outlive the FreeType face. Rasterize then works by
 * glyph index, the same numbering GlyphIndex returns.
 */
#include "text/Font.h"

#include <atomic>
#include <cstring>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <fmt/format.h>

namespace Engine {
namespace {

// Every face keeps the library alive, so faces held by static caches can be released in any order.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
    // Only a weak reference is kept here, so FreeType shuts down with its last font and starts
    // again if another is loaded later.
    static std::weak_ptr<FT_LibraryRec_> weak;
    if (auto library = weak.lock()) return library;
    FT_Library raw = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&raw); error != 0)
        throw FontError(fmt::format("Font: FreeType failed to start (error {})", error));
    std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    weak = library;
    return library;
}

// Counting starts at 1, so 0 remains the value of a font that has not been numbered yet.
std::uint32_t NextId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FontError(fmt::format("Font '{}': no such file", path));

    // Owned from the start, so each throw below runs the destructor and frees whatever has been
    // acquired so far. The private constructor rules out make_shared.
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    font->_library = SharedLibrary();
    font->_blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (font->_blob == nullptr || hb_blob_get_length(font->_blob) == 0)
        throw FontError(fmt::format("Font '{}': the file cannot be read or is empty", path));

    unsigned int length = 0;
    // FreeType does not copy this memory; the pointer must stay valid until FT_Done_Face.
    const char* data = hb_blob_get_data(font->_blob, &length);
    FT_Face face = nullptr;
    if (const FT_Error error =
            FT_New_Memory_Face(font->_library.get(), reinterpret_cast<const FT_Byte*>(data),
                               static_cast<FT_Long>(length), 0, &face);
        error != 0)
        throw FontError(fmt::format("Font '{}': not a font FreeType can open (error {})", path, error));
    // Stored only after success, so the destructor never closes a face that was not opened.
    font->_face = face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        throw FontError(fmt::format("Font '{}': not a scalable outline font", path));
    // Rasterising goes by glyph index, and HarfBuzz maps characters itself (symbol-encoded legacy
    // fonts included), so a face without a Unicode map is still usable.

    font->_id = NextId();
    // FreeType leaves the family name null when the font has none, and a std::string cannot be
    // built from null.
    font->_family = face->family_name ? face->family_name : "";
    font->_unitsPerEm = face->units_per_EM;
    const float upem = static_cast<float>(face->units_per_EM);
    // For example, an ascender of 1900 in a 2048-unit face becomes about 0.928 em.
    font->_ascender = static_cast<float>(face->ascender) / upem;
    font->_descender = static_cast<float>(face->descender) / upem;
    font->_lineHeight = static_cast<float>(face->height) / upem;
    if (font->_ascender <= font->_descender) {
        // Broken vertical metrics would stack every line on one baseline.
        font->_ascender = 0.8f;
        font->_descender = -0.2f;
    }
    // Lines are at least as tall as ascender plus depth, so neighbours do not overlap. With the
    // fallback 0.8 and -0.2, a stored height of 0 is raised to 1.0.
    if (font->_lineHeight < font->_ascender - font->_descender)
        font->_lineHeight = font->_ascender - font->_descender;

    // HarfBuzz objects are reference counted: the face holds the blob and the font holds the face,
    // while this class keeps its own reference to each.
    font->_hbFace = hb_face_create(font->_blob, 0);
    font->_hbFont = hb_font_create(font->_hbFace);
    hb_ot_font_set_funcs(font->_hbFont);
    // Shaping at units-per-em scale gives advances that every pixel size reuses.
    hb_font_set_scale(font->_hbFont, font->_unitsPerEm, font->_unitsPerEm);
    return font;
}

// The FreeType face goes first, because it still reads the blob and needs the library. _library is
// a member, so it is released after this body. The null checks cover fonts that Load gave up on
// halfway.
Font::~Font() {
    if (_face) FT_Done_Face(_face);
    if (_hbFont) hb_font_destroy(_hbFont);
    if (_hbFace) hb_face_destroy(_hbFace);
    if (_blob) hb_blob_destroy(_blob);
}

std::uint32_t Font::GlyphIndex(char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_hbFont, c, &glyph) ? glyph : 0;
}

std::uint32_t Font::GlyphCount() const {
    return static_cast<std::uint32_t>(_face->num_glyphs);
}

// Although const, this changes the face's current size and its single glyph slot, so calls on the
// same font must not overlap. Use `out` only when the result is true.
bool Font::Rasterize(std::uint32_t glyph, int pixelSize, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    if (pixelSize <= 0 || glyph >= GlyphCount()) return false;
    if (FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    // Light hinting moves outlines only vertically, so HarfBuzz's advances stay valid.
    if (FT_Load_Glyph(_face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
    if (FT_Render_Glyph(_face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;

    const FT_Bitmap& bitmap = _face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = _face->glyph->bitmap_left;
    out.top = _face->glyph->bitmap_top;
    // A blank glyph keeps its left and top but gets both dimensions set to 0, so the pixel buffer
    // stays empty.
    if (out.width == 0 || out.height == 0) {
        out.width = out.height = 0;
        return true;
    }
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch means rows are stored bottom first: with 3 rows, output row 0 reads
        // stored row 2.
        const int rowIndex = bitmap.pitch >= 0 ? y : out.height - 1 - y;
        const unsigned char* row =
            bitmap.buffer + static_cast<std::ptrdiff_t>(rowIndex) * std::abs(bitmap.pitch);
        std::uint8_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // Copies width bytes rather than pitch bytes, as source rows may be padded while the
            // output is tightly packed.
            std::memcpy(dst, row, static_cast<std::size_t>(out.width));
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20.
            for (int x = 0; x < out.width; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
