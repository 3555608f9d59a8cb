#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct ArabicShaperOptions {
    bool useDiacritics = true;  // false drops the harakat and other Arabic marks before shaping
    bool hinduDigits = false;   // true writes 0-9 as Arabic-Indic digits (U+0660..U+0669)
};

// Prepares Arabic for a left-to-right text renderer that does no shaping or bidi of its own:
// letters become their contextual presentation forms (lam-alef as its ligature) and every line
// is reordered into visual order, right-to-left paragraphs, Latin and digit runs kept readable.
// Lines ("\n") are handled one by one and stay in their order.
class ArabicShaper final {
public:
    static std::string Shape(std::string_view utf8, ArabicShaperOptions options = {});
    static std::u32string Shape(std::u32string_view text, ArabicShaperOptions options = {});

    static bool IsDiacritic(char32_t c);
};

}  // namespace Engine
