#pragma once

#include "render/Renderer.h"

namespace Engine {

// Draws nothing; keeps the last frame's draw lists and counts so logic tests can look at what would
// have been drawn.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width = 1080, int height = 1920) : _width(width), _height(height) {}

    std::string_view Name() const override { return "Null"; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Resize(int width, int height) override {
        _width = width;
        _height = height;
    }
    void Render(const RenderFrame& frame) override;
    void Present() override { ++_presented; }
    bool ReadPixels(Image&) override { return false; }

    const RenderFrame& LastFrame() const { return _last; }
    const std::vector<UIDrawBatch>& LastUI() const { return _lastUI; }
    int FramesRendered() const { return _rendered; }
    int FramesPresented() const { return _presented; }

private:
    int _width, _height;
    RenderFrame _last;
    std::vector<UIDrawBatch> _lastUI;
    int _rendered = 0;
    int _presented = 0;
};

}  // namespace Engine
