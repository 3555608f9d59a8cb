// The least any start can cost on this machine: an SDL2 window with an OpenGL ES 3 context, one
// cleared frame drawn and read back, then exit. Prints, like the game's start-up bench with --once:
// the time from the process start to the frame drawn (ms), the processor time until then (ms) and
// the peak resident memory (MB).
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "StartupClock.h"

int main() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    glClearColor(0.2f, 0.3f, 0.5f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // the frame is really drawn
    SDL_GL_SwapWindow(window);
    std::printf("%.1f %.1f %.1f\n", StartupClock::SinceProcessStart() * 1e3, StartupClock::CpuSeconds() * 1e3,
                StartupClock::PeakMegabytes());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
