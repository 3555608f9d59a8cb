/*
 * Reads back the last frame's pixels from a renderer and saves them as a PNG, logging when there
 * is no renderer or no picture.
 */
#include "render/Screenshot.h"

#include <fmt/format.h>

#include "core/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"

namespace Engine {

bool Screenshot::Capture(Renderer& renderer, Image& out) {
    if (!renderer.ReadPixels(out)) {
        Log::Error(fmt::format("Screenshot: the {} renderer has no picture to read", renderer.Name()));
        return false;
    }
    return true;
}

bool Screenshot::Save(Renderer& renderer, const std::string& path) {
    Image image;
    // A failed capture stops here, so no file is written from an empty image.
    return Capture(renderer, image) && image.SavePng(path);
}

bool Screenshot::Save(const std::string& path) {
    Renderer* r = Renderer::Current();
    if (!r) {
        Log::Error(fmt::format("Screenshot {}: nothing is being rendered", path));
        return false;
    }
    return Save(*r, path);
}

}  // namespace Engine
