#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace UI {

// Makes the screens, their widgets and the UI toolkit loadable from scene and template files, with
// their designers' fields under the names the code uses ("_playButton", "_switchDuration", ...).
// A required reference that is missing fails the load with the file, the object and the field.
// Safe to call more than once.
class ScreenComponents final {
public:
    static void Register(Engine::ComponentRegistry& registry);
    static void Register();  // into ComponentRegistry::Default()
};

}  // namespace UI
