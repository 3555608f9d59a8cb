#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/IEngineSystem.h"
#include "core/Math.h"

namespace Engine {

class GlesRenderer;

struct WindowSettings {
    std::string title = "Stab the Hand";
    int width = 540;  // a phone-like portrait window, 9:16
    int height = 960;
    bool resizable = true;
    int msaaSamples = 4;  // 0 for none; dropped when the context cannot have it
    // A CPU rasteriser (Mesa's llvmpipe) shades and blends every sample: there MSAA is left off
    // unless asked for here.
    bool msaaOnSoftwareRenderer = false;
    // Without multisampling the scene's edges are smoothed by a filter pass instead (about 16 ms of
    // the software rasteriser's processor time a frame at 540x960; far less on a GPU).
    bool edgeFilter = true;
    bool framePacing = true;  // wait out the frame here, before reading events (see Window)
};

// The platform window (SDL2) with its OpenGL ES 3 context and renderer. SDL's offscreen video driver
// gives the same context with no display (tests, CI). As a loop system it runs after the render system:
// it follows Application's vertical sync and target frame rate, waits out the frame itself (so that
// events arriving meanwhile still reach the next frame), then turns SDL events into pointer events
// (mouse = pointer -1, touches 0, 1, ... lowest free first), resizes, Application pause / focus
// (minimised or in the background, focus lost) and Application::Quit.
class Window final : public IEngineSystem {
public:
    static constexpr int Order = 6000;
    static constexpr int MousePointerId = -1;

    // Throws std::runtime_error naming what failed (no video driver, no GLES 3 context).
    explicit Window(const WindowSettings& settings = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static Window* Current();

    GlesRenderer& GetRenderer() const { return *_renderer; }
    int Width() const { return _width; }  // drawable pixels
    int Height() const { return _height; }
    bool IsOffscreen() const { return _offscreen; }
    std::string VideoDriver() const;

    // The swap interval in use (Application::VSyncCount, applied at every frame).
    int VSyncCount() const { return _vSyncCount; }
    void SetFramePacing(bool enabled) { _settings.framePacing = enabled; }

    // Drains SDL's queue now.
    void PollEvents();
    void OnInput() override;
    void OnRender() override;

    bool IsPaused() const { return _paused; }

    Event<int, int> Resized;  // drawable width, height

private:
    void HandleResize();
    void SetPaused(bool paused);
    void ApplyVSync(int count);
    Vector2 MouseToPixels(int x, int y) const;

    struct Sdl;
    std::unique_ptr<Sdl> _sdl;
    std::unique_ptr<GlesRenderer> _renderer;
    WindowSettings _settings;
    int _width = 0, _height = 0;
    int _vSyncCount = -1;
    bool _offscreen = false;
    bool _paused = false;
    bool _minimised = false;
    bool _focusLost = false;
    bool _mouseDown = false;
    std::map<std::int64_t, int> _touches;  // SDL finger id -> our pointer id
    std::chrono::steady_clock::time_point _frameStart{};
};

}  // namespace Engine
