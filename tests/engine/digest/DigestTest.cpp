/*
 * Checks hashing, HMAC and Base64 coding against fixed expected strings. Digests are turned into
 * lowercase hex before they are compared, except where the byte and text overloads are held
 * directly against each other. The Base64 tests encode, decode back to the plain text, and then
 * feed malformed strings that decoding has to refuse. The tests share no state, so their order
 * does not matter.
 */
#include "digest/Digest.h"

#include <string>

#include <gtest/gtest.h>

#include "digest/Base64.h"

using Engine::Base64;
using Engine::Digest;
using Engine::HashAlgorithm;

namespace {

struct Vector {
    std::string input;
    const char* md5;
    const char* sha1;
};

}  // namespace

TEST(DigestTest, Md5AndSha1KnownVectors) {
    // RFC 1321 A.5 test suite; SHA-1 values from RFC 3174 and FIPS 180-1 for the same inputs.
    const Vector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"a", "0cc175b9c0f1b6a831c399e269772661", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
         "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& v : vectors) {
        // Only the first 20 characters label a failure, since one input is a million long. Taking
        // them from position 0 is valid for the empty input too.
        SCOPED_TRACE(v.input.substr(0, 20));
        EXPECT_EQ(Digest::ToHex(Digest::Md5(v.input)), v.md5);
        EXPECT_EQ(Digest::ToHex(Digest::Sha1(v.input)), v.sha1);
        EXPECT_EQ(Digest::ToHex(Digest::Compute(HashAlgorithm::Md5, Digest::AsBytes(v.input))), v.md5);
        EXPECT_EQ(Digest::ToHex(Digest::Compute(HashAlgorithm::Sha1, Digest::AsBytes(v.input))), v.sha1);
    }
    EXPECT_EQ(Digest::ToHex(Digest::Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Digest::ToHex(Digest::Compute(HashAlgorithm::Sha256, Digest::AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(DigestTest, HashesRawBytesIncludingZeros) {
    const std::uint8_t bytes[] = {0x00, 0xff, 0x00, 0x10};
    // The length is passed explicitly: a string built from the pointer alone would end at the
    // first zero byte and come out empty.
    const std::string asText(reinterpret_cast<const char*>(bytes), sizeof bytes);
    EXPECT_EQ(Digest::Sha1(std::span(bytes)), Digest::Sha1(asText));
    EXPECT_EQ(Digest::ToHex(bytes), "00ff0010");
}

TEST(DigestTest, HmacSha256Rfc4231) {
    struct Case {
        std::string key, data;
        const char* mac;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // Key longer than the block size is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
        // A key of exactly one block is used as it is; one byte more is hashed first.
        {std::string(64, '\x0c'), "a key of exactly one block",
         "4f39a4513a93c576cd78e669bd296e75aae26318b55408cc6d3a2d305bdcda00"},
        {std::string(65, '\x0c'), "a key of exactly one block",
         "39eb8217a43a0ebc2e263052e9aaa27e1025c08c8bf8864ec4506de614660107"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mac);
        EXPECT_EQ(Digest::ToHex(Digest::HmacSha256(c.key, c.data)), c.mac);
    }
    // The game sends the code as standard Base64: 32 bytes always give 44 characters.
    const auto code = Base64::Encode(Digest::HmacSha256("Jefe", "what do ya want for nothing?"));
    // 32 bytes are ten groups of three with two bytes over, hence the single '=' at the end. The
    // first group, 5b dc c1, gives W9zB.
    EXPECT_EQ(code, "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

TEST(Base64Test, Rfc4648VectorsRoundTrip) {
    // Lengths 0 to 6 meet each remainder of three: one byte over pads with "==", two with "=",
    // none without padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        // Empty text must decode to an empty value, not a missing one. ASSERT leaves the test
        // before a missing value is dereferenced.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // These bytes split into the six-bit values 62, 63, 63, 62, which the standard alphabet writes
    // as + and /.
    const std::uint8_t high[] = {0xfb, 0xff, 0xfe};
    EXPECT_EQ(Base64::Encode(high), "+//+");
}

// Decoding is strict: whole groups of four, padding only at the end, no whitespace, and unused
// bits zero. In Zh== the h is 33, binary 100001; its last four bits belong to no byte, so only
// Zg== may stand for "f".
TEST(Base64Test, RejectsWhatIsNotBase64) {
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zm=v", "Zg==Zg==", "Zh==", "Zm9=", " Zg=", "Zm8=\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64::Decode(bad).has_value());
    }
}
