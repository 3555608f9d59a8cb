#pragma once

#include <string_view>

#include "core/Component.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
}

// The window's pre-made Hindi text block. Its fixed sentences are texts of the template (each with a
// hindiGlyph); the company name, written in Latin, goes into a block laid out for its length.
class HindiBlockController final : public Engine::Component {
public:
    // From this many characters on, the name gets the block that gives it a line of its own.
    static constexpr std::size_t LongNameLength = 12;

    // Shows the fitting block and writes the name into it; the other block stays as the template has it.
    void SetCompanyName(std::string_view companyName);

    Engine::GameObject* shortCompanyNameBlock = nullptr;
    Engine::GameObject* longCompanyNameBlock = nullptr;
    Engine::UI::Text* shortCompanyNameTextView = nullptr;
    Engine::UI::Text* longCompanyNameTextView = nullptr;
};
