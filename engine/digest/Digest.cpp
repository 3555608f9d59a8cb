#include "digest/Digest.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Engine {
namespace {

const EVP_MD* Md(HashAlgorithm algorithm) {
    switch (algorithm) {
        case HashAlgorithm::Md5:
            return EVP_md5();
        case HashAlgorithm::Sha1:
            return EVP_sha1();
        case HashAlgorithm::Sha256:
            return EVP_sha256();
    }
    throw std::invalid_argument("Digest: unknown hash algorithm");
}

template <std::size_t N>
std::array<std::uint8_t, N> Fixed(HashAlgorithm algorithm, Digest::ByteSpan data) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, Md(algorithm), nullptr) != 1 || length != N)
        throw std::runtime_error("Digest: the digest computation failed");
    return out;
}

}  // namespace

std::array<std::uint8_t, 16> Digest::Md5(ByteSpan data) {
    return Fixed<16>(HashAlgorithm::Md5, data);
}
std::array<std::uint8_t, 16> Digest::Md5(std::string_view text) {
    return Md5(AsBytes(text));
}
std::array<std::uint8_t, 20> Digest::Sha1(ByteSpan data) {
    return Fixed<20>(HashAlgorithm::Sha1, data);
}
std::array<std::uint8_t, 20> Digest::Sha1(std::string_view text) {
    return Sha1(AsBytes(text));
}
std::array<std::uint8_t, 32> Digest::Sha256(ByteSpan data) {
    return Fixed<32>(HashAlgorithm::Sha256, data);
}
std::array<std::uint8_t, 32> Digest::Sha256(std::string_view text) {
    return Sha256(AsBytes(text));
}

std::size_t Digest::Length(HashAlgorithm algorithm) {
    return static_cast<std::size_t>(EVP_MD_get_size(Md(algorithm)));
}

Digest::Bytes Digest::Compute(HashAlgorithm algorithm, ByteSpan data) {
    Bytes out(Length(algorithm));
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, Md(algorithm), nullptr) != 1 ||
        length != out.size())
        throw std::runtime_error("Digest: the digest computation failed");
    return out;
}

std::array<std::uint8_t, 32> Digest::HmacSha256(ByteSpan key, ByteSpan message) {
    std::array<std::uint8_t, 32> out{};
    unsigned int length = 0;
    // OpenSSL rejects a null key pointer even for an empty key.
    static const std::uint8_t empty = 0;
    const std::uint8_t* keyData = key.empty() ? &empty : key.data();
    if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), message.data(), message.size(), out.data(),
             &length) == nullptr ||
        length != out.size())
        throw std::runtime_error("Digest: the HMAC-SHA-256 computation failed");
    return out;
}

std::array<std::uint8_t, 32> Digest::HmacSha256(std::string_view key, std::string_view message) {
    return HmacSha256(AsBytes(key), AsBytes(message));
}

std::string Digest::ToHex(ByteSpan bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

}  // namespace Engine
