#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/Image.h"
#include "render/Renderer.h"

namespace Engine {

// The OpenGL ES 3 forward renderer. The GL context must be current on the calling thread for the
// renderer's whole life; `present` swaps the window (empty for a pure offscreen surface).
// `backBufferSurvivesPresent` is true for surfaces whose swap leaves the pixels in place (a pbuffer, as
// SDL's offscreen driver draws into, or an EGL window with a preserving swap): ReadPixels then works
// after Present too, and a frame draws on the window only what changed since the last one.
struct DamageRect;

class GlesRenderer final : public Renderer {
public:
    GlesRenderer(int width, int height, std::function<void()> present, bool backBufferSurvivesPresent);
    ~GlesRenderer() override;

    std::string_view Name() const override { return "GLES3"; }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void Resize(int width, int height) override;
    void Render(const RenderFrame& frame) override;
    void Present() override;
    bool ReadPixels(Image& out) override;

    // Keep a copy of every frame before it is presented (slow; for capture on real windows).
    void SetKeepFrames(bool keep) { _keepFrames = keep; }
    // The next Present() copies the frame first, so a following ReadPixels sees it on any surface.
    void CaptureNextFrame() { _captureNext = true; }
    int Samples() const { return _samples; }
    // The edge filter over the scene (on where the context has no multisampling); the UI is drawn
    // after it, sharp. Off on a window without depth, the scene still goes through its own target
    // and is copied as it is.
    void SetEdgeFilter(bool on) { _edgeFilter = on; }
    bool EdgeFilter() const { return _edgeFilter && _samples == 0; }
    // The scene draws into a target of its own: to be filtered, or because the window has no depth.
    bool SceneInItsTarget() const { return EdgeFilter() || !_windowDepth; }

    struct Impl;
    struct FrameState;

private:
    // The steps of Render().
    void Upload(FrameState& f);
    void FindDamage(FrameState& f);
    void BeginScene(FrameState& f);
    void BuildCommands(FrameState& f);
    void DrawScene(FrameState& f);
    void DrawPass(FrameState& f, const DamageRect& clip, bool partial);
    void DrawSky(FrameState& f);
    void DrawParticles(FrameState& f, const ParticleDraw& p);
    void FilterEdges(FrameState& f);
    void WarmCoveredScene(FrameState& f);
    void FindWindowDamage(FrameState& f);
    void DrawUI(FrameState& f);
    void DrawUIBatches(FrameState& f, const DamageRect* clip);
    void ReadBackBuffer(Image& out);

    std::unique_ptr<Impl> _impl;
    int _width, _height;
    int _samples = 0;
    bool _windowDepth = true;  // the window has a depth buffer the scene can draw with
    std::function<void()> _present;
    bool _survivesPresent;
    bool _edgeFilter = true;
    bool _frameInBackBuffer = false;
    bool _keepFrames = false;
    bool _captureNext = false;
    bool _haveKept = false;
    Image _kept;
};

}  // namespace Engine
