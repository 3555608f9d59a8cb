#pragma once

#include <string>

namespace Engine {

class Renderer;
struct Image;

// PNG pictures of what the renderer shows.
class Screenshot {
public:
    // The last rendered frame of the current renderer, written now. False (logged) when there is no
    // renderer, it keeps no pixels (the Null backend) or the file cannot be written.
    static bool Save(const std::string& path);
    static bool Save(Renderer& renderer, const std::string& path);
    static bool Capture(Renderer& renderer, Image& out);
};

}  // namespace Engine
