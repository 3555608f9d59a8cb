#include "digest/Digest.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

// Each algorithm's own functions rather than EVP's: the first EVP digest loads and sets up OpenSSL's
// provider machinery, about 2 MB of resident memory at start for a few file names and an id. These
// functions are deprecated in OpenSSL 3 but kept, and compute the same digests.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/md5.h>
#include <openssl/sha.h>

namespace Engine {
namespace {

void Check(int ok) {
    if (ok != 1) throw std::runtime_error("Digest: the digest computation failed");
}

// One digest over `parts` in turn.
template <typename Ctx, int (*Init)(Ctx*), int (*Update)(Ctx*, const void*, std::size_t),
          int (*Final)(unsigned char*, Ctx*)>
void Run(std::initializer_list<Digest::ByteSpan> parts, std::uint8_t* out) {
    Ctx ctx;
    Check(Init(&ctx));
    for (Digest::ByteSpan part : parts)
        if (!part.empty()) Check(Update(&ctx, part.data(), part.size()));
    Check(Final(out, &ctx));
    OPENSSL_cleanse(&ctx, sizeof ctx);
}

constexpr auto Md5Of = Run<MD5_CTX, MD5_Init, MD5_Update, MD5_Final>;
constexpr auto Sha1Of = Run<SHA_CTX, SHA1_Init, SHA1_Update, SHA1_Final>;
constexpr auto Sha256Of = Run<SHA256_CTX, SHA256_Init, SHA256_Update, SHA256_Final>;

}  // namespace

std::array<std::uint8_t, 16> Digest::Md5(ByteSpan data) {
    std::array<std::uint8_t, 16> out{};
    Md5Of({data}, out.data());
    return out;
}
std::array<std::uint8_t, 16> Digest::Md5(std::string_view text) {
    return Md5(AsBytes(text));
}
std::array<std::uint8_t, 20> Digest::Sha1(ByteSpan data) {
    std::array<std::uint8_t, 20> out{};
    Sha1Of({data}, out.data());
    return out;
}
std::array<std::uint8_t, 20> Digest::Sha1(std::string_view text) {
    return Sha1(AsBytes(text));
}
std::array<std::uint8_t, 32> Digest::Sha256(ByteSpan data) {
    std::array<std::uint8_t, 32> out{};
    Sha256Of({data}, out.data());
    return out;
}
std::array<std::uint8_t, 32> Digest::Sha256(std::string_view text) {
    return Sha256(AsBytes(text));
}

std::size_t Digest::Length(HashAlgorithm algorithm) {
    switch (algorithm) {
        case HashAlgorithm::Md5:
            return MD5_DIGEST_LENGTH;
        case HashAlgorithm::Sha1:
            return SHA_DIGEST_LENGTH;
        case HashAlgorithm::Sha256:
            return SHA256_DIGEST_LENGTH;
    }
    throw std::invalid_argument("Digest: unknown hash algorithm");
}

Digest::Bytes Digest::Compute(HashAlgorithm algorithm, ByteSpan data) {
    Bytes out(Length(algorithm));
    const auto of = algorithm == HashAlgorithm::Md5    ? Md5Of
                    : algorithm == HashAlgorithm::Sha1 ? Sha1Of
                                                       : Sha256Of;
    of({data}, out.data());
    return out;
}

// HMAC as RFC 2104 builds it over SHA-256's 64-byte blocks.
std::array<std::uint8_t, 32> Digest::HmacSha256(ByteSpan key, ByteSpan message) {
    constexpr std::size_t Block = SHA256_CBLOCK;
    std::array<std::uint8_t, Block> k{};
    if (key.size() > Block)
        Sha256Of({key}, k.data());
    else
        std::copy(key.begin(), key.end(), k.begin());
    std::array<std::uint8_t, Block> pad;
    std::array<std::uint8_t, 32> inner, out;
    for (std::size_t i = 0; i < Block; ++i) pad[i] = k[i] ^ 0x36;
    Sha256Of({pad, message}, inner.data());
    for (std::size_t i = 0; i < Block; ++i) pad[i] = k[i] ^ 0x5c;
    Sha256Of({pad, inner}, out.data());
    OPENSSL_cleanse(k.data(), k.size());
    OPENSSL_cleanse(pad.data(), pad.size());
    OPENSSL_cleanse(inner.data(), inner.size());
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
