#pragma once

#include <string>
#include <string_view>

// Hebrew is drawn left to right by the text component, so it is handed over in visual order.
class TextRtlConverter final {
public:
    // The text reversed. A character outside the basic plane (two UTF-16 units) keeps its two halves
    // in order, so the result is still valid text.
    static std::string SwitchRTL(std::string_view text);
};
