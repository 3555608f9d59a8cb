#pragma once

#include "core/Component.h"

namespace Engine {

class CanvasGroup;
namespace UI {
class Graphic;
class Selectable;
}  // namespace UI

// Base of the toolkit's components, so the layout walk can tell them apart with one cast per component.
class UIBehaviour : public Component {
public:
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
    virtual UI::Graphic* AsGraphic() { return nullptr; }
    virtual UI::Selectable* AsSelectable() { return nullptr; }
};

}  // namespace Engine
