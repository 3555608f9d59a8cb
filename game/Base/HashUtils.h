#pragma once

#include <string>
#include <string_view>

#include "digest/Digest.h"

// Salted digests as lower-case hexadecimal text, and HMAC-SHA-256 as Base64. A salt is appended to
// the data as UTF-8 bytes, never prepended; an empty salt leaves the plain digest.
class HashUtils final {
public:
    using ByteSpan = Engine::Digest::ByteSpan;

    static std::string Md5Hash(std::string_view textData, std::string_view salt);
    static std::string Md5Hash(ByteSpan byteData, std::string_view salt);
    static std::string Sha1Hash(std::string_view textData, std::string_view salt);
    static std::string Sha1Hash(ByteSpan byteData, std::string_view salt);
    static std::string Hash(std::string_view textData, std::string_view salt,
                            Engine::HashAlgorithm hashAlgorithm);
    static std::string Hash(ByteSpan byteData, std::string_view salt, Engine::HashAlgorithm hashAlgorithm);
    // Keyed with the UTF-8 bytes of key; standard Base64 of the 32-byte code (44 characters).
    static std::string SHA256HMAC(std::string_view textData, std::string_view key);
};
