/*
 * Turns text or bytes, with an optional salt, into hexadecimal digests, and computes a keyed code
 * as Base64. The named digest methods only choose the algorithm; both forms of input end in the
 * byte overload of Hash, the one place where the salt is applied.
 */
#include "Base/HashUtils.h"

#include <cstdint>
#include <vector>

#include "digest/Base64.h"

std::string HashUtils::Md5Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, Engine::HashAlgorithm::Md5);
}

std::string HashUtils::Md5Hash(ByteSpan byteData, std::string_view salt) {
    return Hash(byteData, salt, Engine::HashAlgorithm::Md5);
}

std::string HashUtils::Sha1Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, Engine::HashAlgorithm::Sha1);
}

std::string HashUtils::Sha1Hash(ByteSpan byteData, std::string_view salt) {
    return Hash(byteData, salt, Engine::HashAlgorithm::Sha1);
}

std::string HashUtils::Hash(std::string_view textData, std::string_view salt,
                            Engine::HashAlgorithm hashAlgorithm) {
    return Hash(Engine::Digest::AsBytes(textData), salt, hashAlgorithm);
}

// The salt's bytes directly follow the data with no separator: data "ab" with salt "cd" gives the
// plain digest of "abcd". Changing that layout would change every salted result, including newly
// computed device identifiers.
std::string HashUtils::Hash(ByteSpan byteData, std::string_view salt, Engine::HashAlgorithm hashAlgorithm) {
    if (salt.empty()) return Engine::Digest::ToHex(Engine::Digest::Compute(hashAlgorithm, byteData));
    // The salt is already UTF-8, so its byte count is the exact room it needs.
    std::vector<std::uint8_t> salted;
    salted.reserve(byteData.size() + salt.size());
    salted.insert(salted.end(), byteData.begin(), byteData.end());
    const ByteSpan saltBytes = Engine::Digest::AsBytes(salt);
    salted.insert(salted.end(), saltBytes.begin(), saltBytes.end());
    return Engine::Digest::ToHex(Engine::Digest::Compute(hashAlgorithm, salted));
}

// The text comes first here but the key comes first in HmacSha256; both are string views, so a
// swap would compile and give a different code.
std::string HashUtils::SHA256HMAC(std::string_view textData, std::string_view key) {
    const auto code = Engine::Digest::HmacSha256(key, textData);
    return Engine::Base64::Encode(code);
}
