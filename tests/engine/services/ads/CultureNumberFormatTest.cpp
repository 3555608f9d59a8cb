/*
 * Checks that numbers are written and read with a decimal point or comma, and which locale uses
 * which. Formatting and parsing are tested as a pair, so that a written value reads back as
 * exactly the same double.
 */
#include "services/CultureNumberFormat.h"

#include <gtest/gtest.h>

namespace {

using Engine::CultureNumberFormat;
using Engine::LocaleInfo;

// Plain notation holds at 0.00012 and for the fifteen digits of 123456789012345; 0.000012 and 1e15
// switch to an exponent of at least two digits with its sign. The sum 0.1 + 0.2 needs seventeen
// digits to read back unchanged.
TEST(CultureNumberFormatTest, GeneralFormatIsTheShortestRoundTripWithScientificOutsideItsRange) {
    struct Case {
        double value;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {0.0125, "0.0125", "0,0125"},
        {0.0, "0", "0"},
        {123.0, "123", "123"},
        {-0.5, "-0.5", "-0,5"},
        {0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
        {0.00012, "0.00012", "0,00012"},
        {0.000012, "1.2E-05", "1,2E-05"},
        {0.00001, "1E-05", "1E-05"},
        {1e-7, "1E-07", "1E-07"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {2.5e123, "2.5E+123", "2,5E+123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(CultureNumberFormat::FormatGeneral(c.value, '.'), c.point);
        EXPECT_EQ(CultureNumberFormat::FormatGeneral(c.value, ','), c.comma);
        EXPECT_EQ(CultureNumberFormat::Parse(c.comma, ','), c.value);
        EXPECT_EQ(CultureNumberFormat::Parse(c.point, '.'), c.value);
    }
}

// The country can override the language: German takes a comma but a point in CH, Spanish a comma
// but a point in MX. Codes match whatever their case, and without a locale the point serves.
TEST(CultureNumberFormatTest, TheSeparatorFollowsTheLanguageAndItsCountry) {
    struct Case {
        std::optional<LocaleInfo> locale;
        char separator;
    };
    const Case cases[] = {
        {std::nullopt, '.'},           {LocaleInfo{"en", "US"}, '.'}, {LocaleInfo{"de", "DE"}, ','},
        {LocaleInfo{"de", "CH"}, '.'}, {LocaleInfo{"ru", ""}, ','},   {LocaleInfo{"es", "ES"}, ','},
        {LocaleInfo{"es", "MX"}, '.'}, {LocaleInfo{"PT", "br"}, ','}, {LocaleInfo{"ja", "JP"}, '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale ? c.locale->Tag() : "none");
        EXPECT_EQ(CultureNumberFormat::DecimalSeparator(c.locale), c.separator);
    }
}

// Outer blanks and a plus sign are accepted. The other separator, a repeated comma, trailing text
// or an unfinished exponent give nullopt rather than the part that could be read.
TEST(CultureNumberFormatTest, ParseRefusesWhatTheCultureWouldNotWrite) {
    EXPECT_EQ(CultureNumberFormat::Parse("  +0,25 ", ','), 0.25);
    for (const char* text : {"", "0.25", "1,000,5", "0,25 USD", "abc", "1e"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CultureNumberFormat::Parse(text, ','), std::nullopt);
    }
    EXPECT_EQ(CultureNumberFormat::Parse("0,25", '.'), std::nullopt);
}

}  // namespace
