#include "render/Window.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "core/Application.h"
#include "core/Input.h"
#include "core/Log.h"
#include "render/GlesRenderer.h"
#include "render/Renderer.h"

namespace Engine {
namespace {
Window* g_window = nullptr;
constexpr const char* kSoftwareRasteriserThreads = "4";

bool SoftwareExpected(bool offscreen) {
    auto is = [](const char* name, std::string_view value) {
        const char* v = std::getenv(name);
        return v && std::string_view(v) == value;
    };
    // Without a kernel graphics device there is nothing but the software rasteriser.
    std::error_code none;
    return offscreen || !std::filesystem::exists("/dev/dri", none) || is("LIBGL_ALWAYS_SOFTWARE", "1") ||
           is("LIBGL_ALWAYS_SOFTWARE", "true") || is("GALLIUM_DRIVER", "llvmpipe") ||
           is("GALLIUM_DRIVER", "softpipe");
}

// Whether the window's pixels are still there after a swap, so a frame need only draw what changed:
// always on a pbuffer (the offscreen driver's: its swap does nothing), on an EGL window where its
// swap behaviour says so. Elsewhere (GLX, a swap that may hand back any buffer) nothing is assumed.
bool SwapPreservesPixels(bool offscreen) {
    if (offscreen) return true;
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint behaviour = EGL_BUFFER_DESTROYED;
    return display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE &&
           eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
}
}  // namespace

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window(const WindowSettings& settings) : _sdl(std::make_unique<Sdl>()), _settings(settings) {
    // Touches must not come twice (once as touches, once as a synthetic mouse), nor the mouse as touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Mesa's software rasteriser starts a thread per core by default; past four, at this window's
    // size, the threads spend more time waking each other than drawing, and a casual game should not
    // keep every core busy. Only that driver reads the variable, and a value the user set stays.
    ::setenv("LP_NUM_THREADS", kSoftwareRasteriserThreads, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(fmt::format("Window: SDL video cannot start: {}", SDL_GetError()));
    _offscreen = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";

    auto create = [&](int samples) -> bool {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // Without multisampling the scene draws into a target of its own, with its own depth and
        // stencil: the window's would be two more full-screen buffers never read.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, samples > 0 ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, samples > 0 ? 8 : 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        Uint32 flags =
            SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (_settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
        _sdl->window =
            SDL_CreateWindow(_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, _settings.width), std::max(1, _settings.height), flags);
        if (!_sdl->window) return false;
        _sdl->context = SDL_GL_CreateContext(_sdl->window);
        if (_sdl->context) return true;
        SDL_DestroyWindow(_sdl->window);
        _sdl->window = nullptr;
        return false;
    };
    // Multisampling is decided before the one context is made: the software rasteriser (the
    // offscreen driver's, the only one without a graphics device, or one Mesa's variables ask for) pays for
    // every sample on the processor, so it gets none unless asked. A second context costs tens of
    // milliseconds.
    const int samples =
        _settings.msaaSamples > 0 && (_settings.msaaOnSoftwareRenderer || !SoftwareExpected(_offscreen))
            ? _settings.msaaSamples
            : 0;
    bool created = create(samples) || (samples > 0 && create(0));
    if (!created) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(fmt::format("Window: no OpenGL ES 3 context on the '{}' video driver: {}",
                                             _offscreen ? "offscreen" : "default", error));
    }
    SDL_GL_MakeCurrent(_sdl->window, _sdl->context);
    SDL_GL_GetDrawableSize(_sdl->window, &_width, &_height);
    ApplyVSync(Application::VSyncCount());
    SDL_Window* w = _sdl->window;
    try {
        _renderer = std::make_unique<GlesRenderer>(
            _width, _height, [w] { SDL_GL_SwapWindow(w); }, SwapPreservesPixels(_offscreen));
    } catch (...) {
        SDL_GL_DeleteContext(_sdl->context);
        SDL_DestroyWindow(_sdl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    _renderer->SetEdgeFilter(_settings.edgeFilter);
    Renderer::SetCurrent(_renderer.get());
    g_window = this;
    _frameStart = std::chrono::steady_clock::now();
}

Window::~Window() {
    if (g_window == this) g_window = nullptr;
    if (Renderer::Current() == _renderer.get()) Renderer::SetCurrent(nullptr);
    _renderer.reset();  // while the context still exists
    SDL_GL_DeleteContext(_sdl->context);
    SDL_DestroyWindow(_sdl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window* Window::Current() {
    return g_window;
}

std::string Window::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

void Window::ApplyVSync(int count) {
    count = std::max(0, count);
    if (count == _vSyncCount) return;
    _vSyncCount = count;
    if (SDL_GL_SetSwapInterval(count) != 0 && count > 1) SDL_GL_SetSwapInterval(1);
}

void Window::OnInput() {
    _frameStart = std::chrono::steady_clock::now();
}

void Window::OnRender() {
    ApplyVSync(Application::VSyncCount());
    // Without vertical sync the loop would sleep after the frame; sleeping here instead, before
    // reading events, lets a tap made during the wait reach the very next frame.
    if (_settings.framePacing && _vSyncCount == 0) {
        using Clock = std::chrono::steady_clock;
        int rate = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        std::this_thread::sleep_until(_frameStart + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(1.0 / rate)));
    }
    PollEvents();
}

Vector2 Window::MouseToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_sdl->window, &ww, &wh);
    float sx = float(_width) / float(std::max(1, ww)), sy = float(_height) / float(std::max(1, wh));
    return {float(x) * sx, float(_height) - float(y) * sy};  // our pixels start at the bottom
}

void Window::HandleResize() {
    // The offscreen driver draws into a pbuffer made once at the first size; it cannot grow, so
    // the picture keeps that size whatever the window says.
    if (_offscreen) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_sdl->window, &w, &h);
    if (w <= 0 || h <= 0 || (w == _width && h == _height)) return;
    _width = w;
    _height = h;
    _renderer->Resize(w, h);
    Resized.Invoke(w, h);
}

void Window::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    Application::RaisePause(paused);
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Application::Quit();
                break;  // the loop raises Quitting as it ends
            case SDL_APP_WILLENTERBACKGROUND:
                _minimised = true;
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                _minimised = false;
                SetPaused(_focusLost);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        HandleResize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        _minimised = true;
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        _minimised = false;
                        SetPaused(_focusLost);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        _focusLost = true;
                        Application::RaiseFocus(false);
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        _focusLost = false;
                        Application::RaiseFocus(true);
                        SetPaused(_minimised);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                _mouseDown = true;
                Input::PushDown(MousePointerId, MouseToPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                _mouseDown = false;
                Input::PushUp(MousePointerId, MouseToPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
                Input::PushMove(MousePointerId, MouseToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN: {
                int id = 0;  // the lowest id not in use, like touch indices on a phone
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (auto& [finger, pointer] : _touches) taken |= pointer == id;
                    if (!taken) break;
                }
                _touches[std::int64_t(e.tfinger.fingerId)] = id;
                Input::PushDown(id, {e.tfinger.x * float(_width), (1.f - e.tfinger.y) * float(_height)});
                break;
            }
            case SDL_FINGERMOTION: {
                auto it = _touches.find(std::int64_t(e.tfinger.fingerId));
                if (it != _touches.end())
                    Input::PushMove(it->second,
                                    {e.tfinger.x * float(_width), (1.f - e.tfinger.y) * float(_height)});
                break;
            }
            case SDL_FINGERUP: {
                auto it = _touches.find(std::int64_t(e.tfinger.fingerId));
                if (it == _touches.end()) break;
                Input::PushUp(it->second,
                              {e.tfinger.x * float(_width), (1.f - e.tfinger.y) * float(_height)});
                _touches.erase(it);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace Engine
