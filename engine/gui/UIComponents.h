#pragma once

namespace Engine {

class ComponentRegistry;

// Makes the toolkit's components loadable from scene and template files, with their designers'
// fields (each component's header lists them), and registers the loaders of font asset files and
// text sprite sets. Sprites come from the render module's loader (RegisterRenderTypes). Safe to
// call more than once.
class UIComponents final {
public:
    static void Register(ComponentRegistry& registry);
    static void Register();  // into ComponentRegistry::Default()
};

}  // namespace Engine
