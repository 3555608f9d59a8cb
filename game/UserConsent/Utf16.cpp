/*
 * Trims and substitutes text held as UTF-16; the UTF-8 overload of Trim converts, trims a view of
 * the temporary and converts the result back before that temporary is gone.
 */
#include "UserConsent/Utf16.h"

#include "text/Unicode.h"

namespace Utf16 {

using Engine::Unicode;

std::u16string_view Trim(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && Unicode::IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && Unicode::IsWhiteSpace(text[end - 1])) --end;
    // The result points into the caller's buffer and must not outlive it; text that is all white
    // space gives an empty view.
    return text.substr(begin, end - begin);
}

std::string Trim(std::string_view utf8) {
    return Unicode::FromUtf16(Trim(Unicode::ToUtf16(utf8)));
}

std::u16string ReplaceAll(std::u16string_view source, std::u16string_view find, std::u16string_view replace) {
    if (find.empty()) return std::u16string(source);
    std::u16string out;
    out.reserve(source.size());
    std::size_t from = 0;
    for (auto at = source.find(find); at != std::u16string_view::npos; at = source.find(find, from)) {
        // Matching resumes after the last match, so inserted text is not scanned again: "aa" to
        // "a" turns "aaaa" into "aa".
        out.append(source.substr(from, at - from));
        out.append(replace);
        from = at + find.size();
    }
    out.append(source.substr(from));
    return out;
}

}  // namespace Utf16
