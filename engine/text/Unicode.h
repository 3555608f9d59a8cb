#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The one UTF-8/16/32 codec of the game. Malformed input never throws. A byte that does not begin a
// well-formed sequence (a stray continuation, a truncated or overlong sequence, an encoded surrogate,
// a value past U+10FFFF) is malformed on its own: decoding moves past that one byte. The converters
// write U+FFFD for it, and for a lone surrogate, so a damaged text still shows with the damage
// visible; TryNext reports it so a caller can keep the byte as it came.
class Unicode final {
public:
    static constexpr char32_t Replacement = U'\uFFFD';

    static std::u32string ToUtf32(std::string_view utf8);
    static std::string FromUtf32(std::u32string_view text);
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string FromUtf16(std::u16string_view text);

    // Decodes one code point at `offset` and moves `offset` past it (at least one byte).
    static char32_t Next(std::string_view utf8, std::size_t& offset);
    // As Next, but a malformed byte reads as nullopt.
    static std::optional<char32_t> TryNext(std::string_view utf8, std::size_t& offset);
    static void Append(std::string& out, char32_t c);
    static void Append(std::u16string& out, char32_t c);

    // Culture-invariant simple lower-case mapping and the White_Space property (ICU's tables).
    static char32_t ToLowerInvariant(char32_t c);
    static bool IsWhiteSpace(char32_t c);
};

}  // namespace Engine
