#pragma once

#include <memory>
#include <string>

#include "render/Window.h"

namespace Engine {

class EngineLoop;
class Renderer;
class SceneContext;
class RenderSystem;
class UISystem;
class PhysicsSystem;
class AudioSystem;
class HapticsSystem;
class NullRenderer;

struct HostSettings {
    // Headless: the Null renderer and no window (logic tests). Otherwise an SDL window with
    // OpenGL ES 3 (SDL's offscreen driver gives it without a display).
    bool headless = false;
    WindowSettings window;
    // Open the sound device (falls back to the dummy driver); off keeps the silent backend.
    bool sound = true;
};

// The engine with its real backends: the frame loop, window and renderer, UI, physics, audio,
// haptics, tasks and tweens, and every engine component type registered for scene files. One
// place chooses the backends; the game only loads its scene into it.
class EngineHost {
public:
    explicit EngineHost(const HostSettings& settings = {});
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    EngineLoop& Loop() const { return *_loop; }
    Renderer& GetRenderer() const;
    Window* GetWindow() const { return _window.get(); }

    // Loads a scene file into the loop's scene through the container's scene context.
    SceneContext& LoadScene(const std::string& sceneAsset);
    SceneContext* Context() const { return _context.get(); }

    // Real-time frames until the application quits.
    void Run();

private:
    std::unique_ptr<EngineLoop> _loop;
    std::unique_ptr<Window> _window;
    std::unique_ptr<NullRenderer> _nullRenderer;
    std::unique_ptr<RenderSystem> _renderSystem;
    std::unique_ptr<UISystem> _uiSystem;
    std::unique_ptr<PhysicsSystem> _physicsSystem;
    std::unique_ptr<AudioSystem> _audioSystem;
    std::unique_ptr<HapticsSystem> _hapticsSystem;
    std::unique_ptr<SceneContext> _context;
};

}  // namespace Engine
