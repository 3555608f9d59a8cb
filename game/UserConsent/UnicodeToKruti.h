#pragma once

#include <array>
#include <string>
#include <string_view>

// Devanagari text to the legacy Kruti Dev font encoding, which the consent window shows Hindi in
// (with fonts/DevLegacy.ttf, a font laid out for that encoding). Texts are UTF-8.
class UnicodeToKruti final {
public:
    static constexpr std::size_t RowCount = 170;

    // Row i of array_one becomes row i of array_two; longer sequences come before the ones they contain.
    static const std::array<std::u16string_view, RowCount> array_one;
    static const std::array<std::u16string_view, RowCount> array_two;

    static std::string Convert(std::string_view text);

    // Replaces the first occurrence only; a text without one is returned unchanged.
    static std::string ReplaceFirstOccurrence(std::string_view source, std::string_view find,
                                              std::string_view replace);
};
