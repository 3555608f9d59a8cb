/*
 * Converts text between UTF-8, UTF-16 and UTF-32 one code point at a time. TryNext holds the
 * decoding rules and Next turns its failures into U+FFFD; the two Append overloads encode, and the
 * four converters are loops over these. Lower-casing and the white-space test go to ICU. No state
 * is kept between calls.
 */
#include "text/Unicode.h"

#include <unicode/uchar.h>

namespace Engine {

char32_t Unicode::Next(std::string_view s, std::size_t& i) {
    return TryNext(s, i).value_or(Replacement);
}

// Reads s[i] before any check, so the caller must keep i below s.size(). Each failure path moves i
// by one byte, which guarantees that a decoding loop ends.
std::optional<char32_t> Unicode::TryNext(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t c = 0;
    // min is the smallest code point that needs this many bytes. C0 80 decodes to 0, below the
    // 0x80 of a two-byte form, and is refused as overlong.
    char32_t min = 0;
    if ((b0 & 0xe0) == 0xc0) {
        length = 2, c = b0 & 0x1f, min = 0x80;
    } else if ((b0 & 0xf0) == 0xe0) {
        length = 3, c = b0 & 0x0f, min = 0x800;
    } else if ((b0 & 0xf8) == 0xf0) {
        length = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + length > s.size()) {
        ++i;
        return std::nullopt;
    }
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xc0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (b & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
    if (c < min || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
        ++i;
        return std::nullopt;
    }
    i += length;
    return c;
}

void Unicode::Append(std::string& out, char32_t c) {
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

void Unicode::Append(std::u16string& out, char32_t c) {
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = Replacement;
    if (c >= 0x10000) {
        // Minus 0x10000 leaves 20 bits, ten for each half: U+1F600 gives 0xF600, so D83D then
        // DE00.
        out.push_back(static_cast<char16_t>(0xd800 + ((c - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xdc00 + ((c - 0x10000) & 0x3ff)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

char32_t Unicode::ToLowerInvariant(char32_t c) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

bool Unicode::IsWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

std::u32string Unicode::ToUtf32(std::string_view utf8) {
    std::u32string out;
    // A code point takes at least one byte, so this is enough room without regrowth.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) out.push_back(Next(utf8, i));
    return out;
}

std::string Unicode::FromUtf32(std::u32string_view text) {
    std::string out;
    // Just a lower bound: a character outside ASCII needs two to four bytes and may make the
    // string grow.
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

std::u16string Unicode::ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) Append(out, Next(utf8, i));
    return out;
}

std::string Unicode::FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A pair is joined only when a high half is directly followed by a low one; i then skips
        // the low half too.
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
            text[i + 1] <= 0xdfff) {
            c = 0x10000 + ((c - 0xd800) << 10) + (text[i + 1] - 0xdc00);
            ++i;
        }
        Append(out, c);  // a lone surrogate becomes U+FFFD there
    }
    return out;
}

}  // namespace Engine
