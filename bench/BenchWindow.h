#pragma once

#include <cstdlib>

#include "render/Window.h"

// A benchmark's window: SDL's offscreen driver unless another is asked for, frames drawn as fast as
// they go.
inline Engine::WindowSettings BenchWindow(int width, int height) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.framePacing = false;
    return settings;
}
