#pragma once

#include "core/Component.h"

namespace Engine {

class Container;

// Adds bindings to a container. The game's composition root and the integrations installer are
// scene components (MonoInstaller), found in the scene file; plain installers serve code and tests.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

// An installer placed in the scene, so its references (transforms, templates, assets) are set
// there. It runs when the scene loads, before any component is injected or wakes.
class MonoInstaller : public Component, public Installer {};

}  // namespace Engine
