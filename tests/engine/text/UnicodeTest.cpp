/*
 * Checks Unicode's conversions between UTF-8, UTF-16 and UTF-32, its stepwise decoder, and its
 * lower-case and white-space rules. Malformed input never stops a conversion: it turns into
 * U+FFFD, while TryNext reports it as an empty result and moves on.
 */
#include "text/Unicode.h"

#include <gtest/gtest.h>

using Engine::Unicode;

TEST(UnicodeTest, RoundTripsAllPlanes) {
    const std::string text = "aЖ\u0915\uFEFB\U0001F600";
    EXPECT_EQ(Unicode::ToUtf32(text), U"aЖ\u0915\uFEFB\U0001F600");
    EXPECT_EQ(Unicode::FromUtf32(Unicode::ToUtf32(text)), text);
    const std::u16string utf16 = Unicode::ToUtf16(text);
    EXPECT_EQ(utf16.size(), 6u);  // the emoji takes a surrogate pair
    EXPECT_EQ(Unicode::FromUtf16(utf16), text);
}

TEST(UnicodeTest, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    // Every byte that cannot be decoded gives its own U+FFFD, so a bad sequence of four bytes
    // gives four. The first literal is split because "b" would otherwise be read as another hex
    // digit of the escape.
    const Case cases[] = {
        {"a\x80"
         "b",
         U"a\uFFFDb"},                                      // stray continuation byte
        {"\xc3", U"\uFFFD"},                                // truncated sequence
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Unicode::ToUtf32(c.bytes), c.decoded);
    }
    EXPECT_EQ(Unicode::FromUtf16(u"a\xd800"
                                 "b"),
              "a\uFFFDb");
}

TEST(UnicodeTest, TryNextReportsEachMalformedByteAndSteps) {
    const std::string bytes = "a\xc3(\xe2\x82";
    std::size_t offset = 0;
    EXPECT_EQ(Unicode::TryNext(bytes, offset), U'a');
    EXPECT_EQ(Unicode::TryNext(bytes, offset), std::nullopt);  // truncated by '('
    // A failed step moves past one byte only, so the "(" that cut the sequence short is still
    // decoded.
    EXPECT_EQ(offset, 2u);
    EXPECT_EQ(Unicode::TryNext(bytes, offset), U'(');
    EXPECT_EQ(Unicode::TryNext(bytes, offset), std::nullopt);  // cut off at the end
    // Only the lead byte at 3 has been passed; the byte at 4 is left for the next call.
    EXPECT_EQ(offset, 4u);
}

TEST(UnicodeTest, InvariantLowerCaseAndWhiteSpace) {
    EXPECT_EQ(Unicode::ToLowerInvariant(U'\u0130'), U'i');  // one-to-one, not the Turkish "i̇"
    EXPECT_EQ(Unicode::ToLowerInvariant(U'\u1E9E'), U'\u00DF');
    EXPECT_EQ(Unicode::ToLowerInvariant(U'\u0181'), U'\u0253');
    EXPECT_EQ(Unicode::ToLowerInvariant(U'\u00D7'), U'\u00D7');  // the multiplication sign has no case
    for (char32_t c : {U'\t', U' ', U'\u0085', U'\u00A0', U'\u2007', U'\u3000'})
        EXPECT_TRUE(Unicode::IsWhiteSpace(c));
    // The zero-width space and the byte order mark do not count as white space.
    for (char32_t c : {U'a', U'\u200B', U'\uFEFF'}) EXPECT_FALSE(Unicode::IsWhiteSpace(c));
}
