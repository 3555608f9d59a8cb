/*
 * Writes and reads doubles with '.' or ',' as the decimal separator, chosen from a locale. The
 * overloads of FormatGeneral and Parse without a separator ask DecimalSeparator on each call, so a
 * text written under one default locale may be refused under another. Both directions use the
 * charconv functions, which ignore the C locale, and exchange the separator by hand.
 */
#include "services/CultureNumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Engine {
namespace {

// Changes ASCII letters only, so the result does not depend on the C locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

// Languages whose cultures write a decimal comma.
constexpr std::array CommaLanguages{
    "af", "az", "ba", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo", "fr",
    "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lb", "lt", "lv", "mk", "mn", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tk", "tr", "tt", "uk", "uz", "vi"};

// Countries where those languages write a decimal point all the same.
bool PointInCountry(std::string_view language, std::string_view country) {
    // So de-CH gets '.', while de-AT keeps ','.
    if (language == "de" || language == "it") return country == "CH" || country == "LI";
    if (language == "es")
        for (std::string_view c : {"MX", "US", "PR", "DO", "GT", "HN", "NI", "PA", "SV"})
            if (country == c) return true;
    return false;
}

}  // namespace

char CultureNumberFormat::DecimalSeparator() {
    return DecimalSeparator(Application::DefaultLocale());
}

char CultureNumberFormat::DecimalSeparator(const std::optional<LocaleInfo>& locale) {
    if (!locale) return '.';
    // Both codes are brought to the case used in the tables, since the comparisons are exact.
    const std::string language = Lower(locale->language);
    const std::string country = Upper(locale->country);
    const bool comma =
        std::find(CommaLanguages.begin(), CommaLanguages.end(), language) != CommaLanguages.end();
    return comma && !PointInCountry(language, country) ? ',' : '.';
}

std::string CultureNumberFormat::FormatGeneral(double value) {
    return FormatGeneral(value, DecimalSeparator());
}

std::string CultureNumberFormat::FormatGeneral(double value, char decimalSeparator) {
    // These have no digits or exponent, so the splitting below could not handle them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    // Shortest round-trip digits, as "d.ddde±xx".
    std::array<char, 64> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    if (error != std::errc()) return "NaN";
    std::string_view text(buffer.data(), std::size_t(end - buffer.data()));

    std::string out;
    if (!text.empty() && text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    // The digits without their point: 1234.5 arrives as "1.2345e+03" and leaves "12345" here with
    // exponent 3.
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    // The copy gives atoi a terminated text; it reads "+03" as 3 and "-02" as -2.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            // The number of digits before the separator. 1234.5 has 4 of its 5 digits there,
            // giving "1234.5"; 100 has the single digit "1" and whole 3, so two zeros are added
            // and no separator.
            const std::size_t whole = std::size_t(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += decimalSeparator;
                out += digits.substr(whole);
            }
        } else {
            out += '0';
            out += decimalSeparator;
            // For 0.0125 the digits are "125" and the exponent is -2, so one zero goes between the
            // separator and the digits.
            out += std::string(std::size_t(-exponent - 1), '0') + digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += decimalSeparator;
        out += digits.substr(1);
    }
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits: "1.5E-06", but "1E+100".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::optional<double> CultureNumberFormat::Parse(std::string_view text) {
    return Parse(text, DecimalSeparator());
}

std::optional<double> CultureNumberFormat::Parse(std::string_view text, char decimalSeparator) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    std::string normal;
    normal.reserve(text.size());
    for (char c : text) {
        // With ',' as separator "1,5" becomes "1.5" for from_chars, while "1.5" is refused instead
        // of being read as something else.
        if (c == decimalSeparator) {
            normal += '.';
        } else if (c == '.' || c == ',') {
            return std::nullopt;  // the other culture's separator, or a group separator
        } else {
            normal += c;
        }
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // The whole text must be used up, so "1.5x" fails, and so does a number out of range such as
    // "1e999".
    if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    return value;
}

}  // namespace Engine
