#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Application.h"

namespace Engine {

// Numbers as the current culture (the platform's default locale) writes them in the general format:
// the shortest text that reads back as the same double, fixed notation for exponents from -4 to 14
// and "1.5E-06" outside them, with the culture's decimal separator ("0,0125" under de-DE). The
// advertisement revenue record writes its value this way and the attribution side reads it back.
class CultureNumberFormat {
public:
    // '.' or ','. No locale (C, POSIX) is the invariant culture, '.'.
    static char DecimalSeparator();
    static char DecimalSeparator(const std::optional<LocaleInfo>& locale);

    static std::string FormatGeneral(double value);
    static std::string FormatGeneral(double value, char decimalSeparator);

    // Surrounding white space, a sign and an exponent are accepted; nullopt for anything else
    // (a group separator, the other decimal separator, trailing text).
    static std::optional<double> Parse(std::string_view text);
    static std::optional<double> Parse(std::string_view text, char decimalSeparator);
};

}  // namespace Engine
