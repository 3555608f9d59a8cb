#pragma once

#include <string>
#include <string_view>

// The consent texts count positions and lengths in UTF-16 code units, as the window's text
// rules were written for; everything else in the game is UTF-8 (Engine::Unicode converts).
namespace Utf16 {

std::u16string_view Trim(std::u16string_view text);
std::string Trim(std::string_view utf8);

// Replaces every occurrence, scanning left to right; an empty pattern replaces nothing.
std::u16string ReplaceAll(std::u16string_view source, std::u16string_view find, std::u16string_view replace);

}  // namespace Utf16
