/*
 * Pins the digests to known values: lower-case hex for MD5, SHA-1 and SHA-256, and Base64 for the
 * SHA-256 HMAC. The salt is joined after the data, and the device identifier is made with the same
 * Sha1Hash, so a change of order here would change newly computed identifiers.
 */
#include "Base/HashUtils.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct HashCase {
    const char* name;
    // The string_view parameters pick the text overload when an overloaded name such as Sha1Hash
    // is assigned.
    std::string (*hash)(std::string_view, std::string_view);
    const char* data;
    const char* salt;
    const char* expected;
};

TEST(HashUtilsTest, SaltedDigestsMatchTheStandardDigestOfDataThenSalt) {
    // "a" + "bc", "ab" + "c" and "" + "abc" all hash the bytes "abc", hence the same digest as the
    // unsalted row.
    const HashCase cases[] = {
        {"md5 no salt", &HashUtils::Md5Hash, "abc", "", "900150983cd24fb0d6963f7d28e17f72"},
        {"md5 empty", &HashUtils::Md5Hash, "", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5 salt appended", &HashUtils::Md5Hash, "a", "bc", "900150983cd24fb0d6963f7d28e17f72"},
        {"sha1 no salt", &HashUtils::Sha1Hash, "abc", "", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"sha1 empty", &HashUtils::Sha1Hash, "", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"sha1 salt appended", &HashUtils::Sha1Hash, "ab", "c", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"sha1 salt only", &HashUtils::Sha1Hash, "", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hash(c.data, c.salt), c.expected);
    }
    EXPECT_EQ(HashUtils::Hash("ab", "c", Engine::HashAlgorithm::Sha256),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Compares the digests of "cab" and "abc".
    EXPECT_NE(HashUtils::Sha1Hash("c", "ab"), HashUtils::Sha1Hash("ab", "c"))
        << "the salt is never prepended";
}

TEST(HashUtilsTest, BytesAndTextGiveTheSameDigest) {
    const std::vector<std::uint8_t> bytes{'a', 'b'};
    EXPECT_EQ(HashUtils::Sha1Hash(bytes, "c"), HashUtils::Sha1Hash("ab", "c"));
    EXPECT_EQ(HashUtils::Md5Hash(bytes, ""), HashUtils::Md5Hash("ab", ""));
    // UTF-8 of the text, not some other encoding.
    EXPECT_EQ(HashUtils::Sha1Hash("\xC3\xA9", ""),
              HashUtils::Sha1Hash(std::vector<std::uint8_t>{0xC3, 0xA9}, ""));
}

TEST(HashUtilsTest, HmacIsStandardBase64OfTheCode) {
    // RFC 4231, test case 2.
    const std::string code = HashUtils::SHA256HMAC("what do ya want for nothing?", "Jefe");
    EXPECT_EQ(code, "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    // The code is 32 bytes, which Base64 writes as 11 groups of 4 characters, padding included:
    // 44. An empty message and key are accepted.
    EXPECT_EQ(HashUtils::SHA256HMAC("", "").size(), 44u);
}

}  // namespace
