#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/Math.h"
#include "render/UIDrawBatch.h"

namespace Engine {

class Mesh;
class Material;
class Texture;
struct Image;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Everything the GPU needs about the camera, the sun and the global settings for one frame,
// resolved by the render system from the scene (so backends never walk the scene themselves).
struct FrameCamera {
    Matrix4 view{1.f};        // world -> GL eye space (left-handed world flipped to GL's frame)
    Matrix4 projection{1.f};  // GL clip space
    Vector3 position{0.f};
    Vector3 forward{0, 0, 1};
    Color clearColor{0.19f, 0.3f, 0.47f, 1.f};
    bool clearWithSkybox = true;
    bool clearColorBuffer = true;
    bool clearDepth = true;
};

struct FrameLighting {
    bool hasSun = false;
    Vector3 sunDirection{0, -1, 0};  // direction the light travels, world space
    Color sunColor = Color::White();
    float sunIntensity = 1.f;

    AmbientMode ambientMode = AmbientMode::Flat;
    Color ambientFlat{0.2f, 0.2f, 0.2f, 1.f};
    Color ambientSky{0.21f, 0.23f, 0.26f, 1.f};
    Color ambientEquator{0.11f, 0.13f, 0.13f, 1.f};
    Color ambientGround{0.05f, 0.04f, 0.03f, 1.f};
    float ambientIntensity = 1.f;
    float ambientProbe[27] = {};  // red, green, blue: nine coefficients each, L00 first

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogDensity = 0.01f;
    float fogStart = 0.f;
    float fogEnd = 300.f;

    const Material* skybox = nullptr;        // sky drawn behind everything when the camera clears with it
    Color reflectionColor = Color::Black();  // flat environment reflection (custom mode)
    bool reflectionFromSky = true;
    float reflectionIntensity = 1.f;
    Color shadowColor{0.42f, 0.478f, 0.627f, 1.f};  // the lightest the sun's shadow gets
};

// Opaque surfaces drawn in queues up to this one take decals; later queues (ExcludeFromGDecal moves its
// object to 2101) cover them.
inline constexpr int kDecalReceiverMaxQueue = 2100;

enum class DrawKind : std::uint8_t { Mesh, Decal };

// Stencil marks of decal receivers: bit 7 says "takes decals", the low bits tell the surfaces apart.
inline constexpr std::uint8_t kStencilReceiver = 0x80;

struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4 model{1.f};
    int renderQueue = 2000;
    // Mesh: the stencil mark it leaves (0: takes no decals). Decal: the mark it may draw on (0: any
    // receiver), so a decal laid on one finger does not spill over the table beside it.
    std::uint8_t stencil = 0;
};

struct ParticleVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// Camera-facing quads built on the CPU (four vertices per particle, already sorted as wanted).
struct ParticleDraw {
    const Material* material = nullptr;  // null: the built-in soft round particle, alpha blended
    std::vector<ParticleVertex> vertices;
    Vector3 center{0.f};  // for back-to-front sorting among transparent draws
    int renderQueue = 3000;
};

// Render queues above this one are transparent: drawn back to front after the sky.
inline constexpr int kOpaqueQueueMax = 2500;

struct RenderFrame {
    FrameCamera camera;
    FrameLighting lighting;
    std::vector<DrawItem> items;
    std::vector<ParticleDraw> particles;
    // Drawn over the scene in this order, with no depth test.
    std::vector<UIDrawBatch> ui;
};

// The last batch whose opaque quad covers the whole width x height screen (nothing drawn before it,
// the scene included, can be seen), or -1.
int LastCoveringBatch(const std::vector<UIDrawBatch>& batches, int width, int height);

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int uiBatches = 0;
    int textureUploads = 0;
    int scenePixelsDrawn = 0;   // of the scene's target, where a backend keeps it between frames
    int windowPixelsDrawn = 0;  // of the window, copied from the scene and drawn over by the UI
};

// The backend behind the render system: GlesRenderer draws with OpenGL ES 3, NullRenderer only counts
// (logic tests and headless runs). One frame is Render() then Present().
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual std::string_view Name() const = 0;
    virtual int Width() const = 0;  // drawable pixels
    virtual int Height() const = 0;
    virtual void Resize(int width, int height) = 0;

    // Draws the 3D frame, then its UI batches in order; the scene is skipped where a UI batch covers it.
    virtual void Render(const RenderFrame& frame) = 0;
    virtual void Present() = 0;
    // The last rendered frame, rows top to bottom. False when the backend keeps no pixels.
    virtual bool ReadPixels(Image& out) = 0;

    // UI draws for the coming frame; CollectUI moves them into it.
    void SubmitUI(const std::vector<UIDrawBatch>& batches);
    void SubmitUI(std::vector<UIDrawBatch>&& batches);
    const std::vector<UIDrawBatch>& PendingUI() const { return _ui; }
    // Raised by CollectUI, once the frame's scene is gathered and before it is drawn, so the UI can
    // submit with the frame's final layout.
    Event<Renderer&> CollectingUI;
    // Raises CollectingUI and appends every batch submitted since the last frame to frame.ui.
    void CollectUI(RenderFrame& frame);

    const FrameStats& Stats() const { return _stats; }

    // The renderer the running loop draws with (null when none); screenshots and the UI use it.
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

protected:
    std::vector<UIDrawBatch> TakeUI();
    FrameStats _stats;

private:
    std::vector<UIDrawBatch> _ui;
};

}  // namespace Engine
