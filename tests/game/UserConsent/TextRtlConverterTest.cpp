/*
 * Pins down that the converter reverses text by code point and keeps spaces, including leading and
 * trailing ones.
 */
#include "UserConsent/TextRtlConverter.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRtlConverterTest, ReversesTheWholeText) {
    EXPECT_EQ(TextRtlConverter::SwitchRTL("ab cd"), "dc ba");
    EXPECT_EQ(TextRtlConverter::SwitchRTL(""), "");
    EXPECT_EQ(TextRtlConverter::SwitchRTL("תנאי שימוש"), "שומיש יאנת");
    EXPECT_EQ(TextRtlConverter::SwitchRTL(" a "), " a ");
}

TEST(TextRtlConverterTest, KeepsCharactersOutsideTheBasicPlaneWhole) {
    // U+1F600 takes four bytes in UTF-8; reversing bytes would break it.
    EXPECT_EQ(TextRtlConverter::SwitchRTL("a\U0001F600b"), "b\U0001F600a");
}

}  // namespace
