#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HashAlgorithm { Md5, Sha1, Sha256 };

// Standard digests over bytes or over the UTF-8 bytes of a text. Hex output is lower-case,
// two digits per byte, no separators.
class Digest final {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteSpan = std::span<const std::uint8_t>;

    static std::array<std::uint8_t, 16> Md5(ByteSpan data);
    static std::array<std::uint8_t, 16> Md5(std::string_view text);
    static std::array<std::uint8_t, 20> Sha1(ByteSpan data);
    static std::array<std::uint8_t, 20> Sha1(std::string_view text);
    static std::array<std::uint8_t, 32> Sha256(ByteSpan data);
    static std::array<std::uint8_t, 32> Sha256(std::string_view text);

    static Bytes Compute(HashAlgorithm algorithm, ByteSpan data);
    static std::size_t Length(HashAlgorithm algorithm);

    static std::array<std::uint8_t, 32> HmacSha256(ByteSpan key, ByteSpan message);
    static std::array<std::uint8_t, 32> HmacSha256(std::string_view key, std::string_view message);

    static std::string ToHex(ByteSpan bytes);

    static ByteSpan AsBytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

}  // namespace Engine
