/*
 * Reverses a text by UTF-16 units, then repairs surrogate pairs.
 */
#include "UserConsent/TextRtlConverter.h"

#include <algorithm>

#include "text/Unicode.h"

std::string TextRtlConverter::SwitchRTL(std::string_view text) {
    if (text.empty()) return std::string(text);
    std::u16string units = Engine::Unicode::ToUtf16(text);
    std::reverse(units.begin(), units.end());
    // Reversing turned each surrogate pair around; put the halves back.
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        // A low half before a high half marks a turned pair: DE00 D83D becomes D83D DE00, and the
        // extra step skips past it.
        if (units[i] >= 0xDC00 && units[i] <= 0xDFFF && units[i + 1] >= 0xD800 && units[i + 1] <= 0xDBFF) {
            std::swap(units[i], units[i + 1]);
            ++i;
        }
    }
    return Engine::Unicode::FromUtf16(units);
}
