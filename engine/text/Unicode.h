#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// UTF conversions. Malformed input never throws: each bad byte or lone surrogate becomes U+FFFD,
// so a damaged text still shows, with the damage visible.
class Unicode final {
public:
    static constexpr char32_t Replacement = U'\uFFFD';

    static std::u32string ToUtf32(std::string_view utf8);
    static std::string FromUtf32(std::u32string_view text);
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string FromUtf16(std::u16string_view text);

    // Decodes one code point at `offset` and moves `offset` past it (at least one byte).
    static char32_t Next(std::string_view utf8, std::size_t& offset);
    static void Append(std::string& out, char32_t c);
};

}  // namespace Engine
