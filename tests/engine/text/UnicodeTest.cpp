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
