#pragma once

#include "core/Component.h"

namespace Engine::UI {
class Text;
}

// On each fixed Hindi text of the window template: the template holds ordinary Devanagari, and this
// turns it into the Kruti Dev encoding the window's Hindi font is laid out for, before the first frame.
class hindiGlyph final : public Engine::Component {
public:
    Engine::UI::Text* hindiText = nullptr;

protected:
    void Start() override;
};
