/*
 * Turns logical-order text into display-order text with FriBidi, one line at a time. Shape cuts
 * the input at newlines, and ShapeLine filters each piece, finds its embedding levels, joins its
 * letters and reorders it into the shared output string. The steps depend on each other: shaping
 * needs neighbours in reading order, so reordering comes last.
 */
#include "text/ArabicShaper.h"

#include <vector>

#include <fribidi.h>

#include "text/Unicode.h"

namespace Engine {
namespace {

void ShapeLine(std::u32string_view line, const ArabicShaperOptions& options, std::u32string& out) {
    std::vector<FriBidiChar> chars;
    chars.reserve(line.size());
    for (char32_t c : line) {
        // Marks are dropped before any property is looked up, so the arrays below match the
        // filtered text index for index.
        if (!options.useDiacritics && ArabicShaper::IsDiacritic(c)) continue;
        // '7' becomes U+0667. Doing this first matters, because European and Arabic-Indic digits
        // have different bidi types.
        if (options.hinduDigits && c >= U'0' && c <= U'9') c = U'\u0660' + (c - U'0');
        chars.push_back(static_cast<FriBidiChar>(c));
    }
    if (chars.empty()) return;

    const auto length = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    std::vector<FriBidiArabicProp> joining(chars.size());

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // Arabic text reads right to left even when a line opens with a Latin name or a digit.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) ==
        0) {
        // Only an allocation failure gets here; keep the letters rather than lose the line.
        out.append(line);
        return;
    }
    fribidi_get_joining_types(chars.data(), length, joining.data());
    // Refines the raw joining types into the form each letter takes beside its neighbours;
    // fribidi_shape then picks glyphs from the result.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, base, levels.data(), chars.data(), nullptr) ==
        0) {
        out.append(line);
        return;
    }

    for (FriBidiChar c : chars) {
        // A ligature leaves a filler where its second letter was.
        if (c == FRIBIDI_CHAR_FILL) continue;
        // Skipping fillers means the output can be shorter than the input: lam and alef come out
        // as one character.
        out.push_back(static_cast<char32_t>(c));
    }
}

}  // namespace

// The gaps between ranges matter: U+06DD, U+06E9 and U+08E2 are signs that stand on their own
// rather than combining marks, so they return false.
bool ArabicShaper::IsDiacritic(char32_t c) {
    return (c >= 0x0610 && c <= 0x061a) || (c >= 0x064b && c <= 0x065f) || c == 0x0670 ||
           (c >= 0x06d6 && c <= 0x06dc) || (c >= 0x06df && c <= 0x06e4) || c == 0x06e7 || c == 0x06e8 ||
           (c >= 0x06ea && c <= 0x06ed) || (c >= 0x08d3 && c <= 0x08ff && c != 0x08e2);
}

std::u32string ArabicShaper::Shape(std::u32string_view text, ArabicShaperOptions options) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // Text ending in a newline makes one last pass with an empty piece, which adds nothing, so the
    // newline count is unchanged.
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        ShapeLine(
            text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start),
            options, out);
        if (end == std::u32string_view::npos) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return out;
}

std::string ArabicShaper::Shape(std::string_view utf8, ArabicShaperOptions options) {
    return Unicode::FromUtf32(Shape(std::u32string_view(Unicode::ToUtf32(utf8)), options));
}

}  // namespace Engine
