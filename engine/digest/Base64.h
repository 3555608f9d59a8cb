#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Standard Base64 (RFC 4648 section 4): '+' and '/', '=' padding.
class Base64 final {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // Strict: padded length, alphabet only, no whitespace, zero trailing bits.
    // Anything else is not Base64 and yields nullopt.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace Engine
