#pragma once

#include <vector>

#include "core/Component.h"

namespace Engine {

class ComponentRegistry;

// Hands scene components to the container by their own type, so services and other components
// can receive them: {"type": "SceneBinding", "_components": [{"ref": "menu", "component": "MainMenu"}]}.
class SceneBinding final : public Component {
public:
    const std::vector<Component*>& Components() const { return _components; }

    // Adds the "SceneBinding" type to a registry (once).
    static void Register(ComponentRegistry& registry);

private:
    std::vector<Component*> _components;
};

}  // namespace Engine
