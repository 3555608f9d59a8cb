#pragma once

#include "core/Component.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Selectable;

// Base of the toolkit's components, so the layout walk can tell them apart with one cast per component.
class UIBehaviour : public Component {
public:
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Selectable* AsSelectable() { return nullptr; }
};

}  // namespace Engine
