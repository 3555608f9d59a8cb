#include "render/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/Log.h"
#include "core/UserDataFolder.h"
#include "render/DrawKey.h"
#include "render/GlesShaders.h"
#include "render/GpuResources.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ParticleSystem.h"
#include "render/ProgramCache.h"
#include "render/ShadowPass.h"
#include "render/Texture.h"

namespace Engine {
// A rectangle of the window in GL's pixels (origin bottom left), x1 and y1 past the last pixel.
struct DamageRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    void Add(const DamageRect& r) {
        if (r.Empty()) return;
        if (Empty()) {
            *this = r;
            return;
        }
        x0 = std::min(x0, r.x0);
        y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1);
        y1 = std::max(y1, r.y1);
    }
    bool Meets(const DamageRect& r) const {
        return !Empty() && !r.Empty() && x0 < r.x1 && r.x0 < x1 && y0 < r.y1 && r.y0 < y1;
    }
    DamageRect Cut(const DamageRect& r) const {
        DamageRect c{std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
        return c.Empty() ? DamageRect{} : c;
    }
    std::int64_t Area() const { return Empty() ? 0 : std::int64_t(x1 - x0) * (y1 - y0); }
    DamageRect Grown(int by, int w, int h) const {
        if (Empty()) return *this;
        return {std::max(0, x0 - by), std::max(0, y0 - by), std::min(w, x1 + by), std::min(h, y1 + by)};
    }
};

namespace {

struct FrameBlock {
    glm::mat4 viewProj;
    glm::vec4 cameraPos, sunDir, sunColor, ambientSky, ambientEquator, ambientGround, ambientParams;
    glm::vec4 fogColor, fogParams;
    glm::vec4 sh[9];
    glm::vec4 skyTop, skyHorizon, skyGround, reflection;
    glm::mat4 shadowMatrix;
    glm::vec4 shadowParams, shadowColor;
};

struct MeshVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

struct QuadVertex {  // particles and UI share the packing: position, uv, colour
    float pos[3];
    float uv[2];
    std::uint8_t color[4];
};

struct UIVertexPacked {
    float pos[2];
    float uv[2];
    std::uint8_t color[4];
};

std::uint8_t Byte(float v) {
    return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
glm::vec4 V4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

const int kBaseColorId = Shader::PropertyToID("_BaseColor");
const int kSpecColorId = Shader::PropertyToID("_SpecColor");
const int kEmissionId = Shader::PropertyToID("_EmissionColor");
const int kGlossinessId = Shader::PropertyToID("_Glossiness");
const int kCutoffId = Shader::PropertyToID("_Cutoff");
const int kReflectivityId = Shader::PropertyToID("_Reflectivity");
const int kMaskTexId = Shader::PropertyToID("_MaskTex");
const int kSubsurfaceId = Shader::PropertyToID("_Subsurface");
const int kSubsurfaceColorId = Shader::PropertyToID("_SubsurfaceColor");
const int kSkyColorId = Shader::PropertyToID("_SkyColor");
const int kHorizonColorId = Shader::PropertyToID("_HorizonColor");
const int kGroundColorId = Shader::PropertyToID("_GroundColor");
const int kExposureId = Shader::PropertyToID("_Exposure");

constexpr int kShadowUnit = 2;
constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT (EXT_texture_format_BGRA8888)

bool HasExtension(const char* name) {
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    const std::string list = std::string(" ") + all + " ";
    return list.find(std::string(" ") + name + " ") != std::string::npos;
}
// New combinations sent per covered frame: each can cost the software driver a shader compile of
// several milliseconds, spread so the cover's own animation keeps its pace.
constexpr std::size_t kWarmDrawsPerFrame = 3;

struct Program {
    GLuint id = 0;
    GLint model = -1, normalMat = -1, mainTexST = -1, color = -1, baseColor = -1, specColor = -1,
          emission = -1, matParams = -1, mainTex = -1, maskTex = -1, shadowMap = -1, skin = -1,
          invViewProj = -1, screenSize = -1;
    // What it is made from. Most variants never draw in a run (and each linked program holds a
    // megabyte or more in the software driver), so a program links the first time it is used.
    const char* vertex = nullptr;
    const char* fragment = nullptr;
    std::string defines, name;
    const ProgramCache* cache = nullptr;  // where a build from an earlier run may be kept
    bool failed = false;                  // did not build: logged once, draws nothing
};

GLuint CompileShader(GLenum type, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(fmt::format("shader '{}' does not compile: {}", name, log));
    }
    return s;
}

Program Recipe(const char* vs, const char* fs, const std::string& defines, const std::string& name,
               const ProgramCache* cache) {
    Program p;
    p.vertex = vs;
    p.fragment = fs;
    p.defines = defines;
    p.name = name;
    p.cache = cache;
    return p;
}

// Compiles and links `p` from its recipe and finds its uniforms; leaves it the context's program.
void Build(Program& p) {
    const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n" + p.defines;
    const std::string& name = p.name;
    const std::string vertex = head + GlesShaders::kFrameBlock + p.vertex;
    const std::string fragment = head + GlesShaders::kFrameBlock + p.fragment;
    p.id = glCreateProgram();
    if (!p.cache || !p.cache->Load(p.id, vertex, fragment)) {
        if (p.cache && p.cache->Enabled()) {  // a refused binary leaves the object unusable for sources
            glDeleteProgram(p.id);
            p.id = glCreateProgram();
        }
        GLuint v = 0, f = 0;
        try {
            v = CompileShader(GL_VERTEX_SHADER, vertex, name);
            f = CompileShader(GL_FRAGMENT_SHADER, fragment, name);
        } catch (...) {
            if (v) glDeleteShader(v);
            glDeleteProgram(p.id);
            p.id = 0;
            throw;
        }
        glAttachShader(p.id, v);
        glAttachShader(p.id, f);
        if (p.cache && p.cache->Enabled())
            glProgramParameteri(p.id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(p.id);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            glDeleteProgram(p.id);
            p.id = 0;
            throw std::runtime_error(fmt::format("shader '{}' does not link: {}", name, log));
        }
        if (p.cache) p.cache->Store(p.id, vertex, fragment);
    }
    GLuint block = glGetUniformBlockIndex(p.id, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p.id, block, 0);
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.model = u("uModel");
    p.normalMat = u("uNormalMat");
    p.mainTexST = u("uMainTexST");
    p.color = u("uColor");
    p.baseColor = u("uBaseColor");
    p.specColor = u("uSpecColor");
    p.emission = u("uEmission");
    p.matParams = u("uMatParams");
    p.mainTex = u("uMainTex");
    p.maskTex = u("uMaskTex");
    p.shadowMap = u("uShadowMap");
    p.skin = u("uSkin");
    p.invViewProj = u("uInvViewProj");
    p.screenSize = u("uScreenSize");
    glUseProgram(p.id);
    if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
    if (p.maskTex >= 0) glUniform1i(p.maskTex, 1);
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, kShadowUnit);
}

Program Link(const char* vs, const char* fs, const std::string& defines, const std::string& name,
             const ProgramCache* cache) {
    Program p = Recipe(vs, fs, defines, name, cache);
    Build(p);
    return p;
}

// Builds a program on its first use. A program that does not build is reported once and draws
// nothing: the frame goes on without it.
void EnsureBuilt(Program& p) {
    if (p.id != 0 || p.failed) return;
    try {
        Build(p);
    } catch (const std::exception& e) {
        p.failed = true;
        Log::Error(std::string("Renderer: ") + e.what());
    }
}

// The next mip level of an 8-bit picture of `channels` channels: each texel the mean of the 2x2 it
// covers (an odd edge repeats its last row or column), as glGenerateMipmap does, without the
// software driver's shader compile for it.
std::vector<std::uint8_t> HalfSize(const std::uint8_t* src, int w, int h, int channels, int& outW,
                                   int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<std::uint8_t> out(std::size_t(outW) * std::size_t(outH) * std::size_t(channels));
    for (int y = 0; y < outH; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < outW; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            for (int c = 0; c < channels; ++c) {
                auto at = [&](int px, int py) {
                    return unsigned(src[(std::size_t(py) * w + px) * channels + c]);
                };
                out[(std::size_t(y) * outW + x) * channels + c] =
                    std::uint8_t((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
    }
    return out;
}

enum class Blend { None, Alpha, Additive, AlphaAdditive };

// What the context is set to, so each draw only changes what differs from the draw before.
// Forget() after anything outside the cache touched the state.
struct GlState {
    const Program* program = nullptr;
    GLuint vao = 0;
    std::optional<Blend> blend;
    std::optional<bool> depthMask, cull, polygonOffset;
    std::optional<std::tuple<GLenum, GLint, GLuint>> stencilFunc;
    std::optional<GLenum> stencilPass;

    void Forget() { *this = {}; }
    // True when the program changed (its per-draw uniforms then need setting again).
    bool Use(const Program& p) {
        if (program == &p) return false;
        EnsureBuilt(const_cast<Program&>(p));  // programs live in the renderer, never const objects
        glUseProgram(p.id);
        program = &p;
        return true;
    }
    void BindVao(GLuint v) {
        if (vao == v) return;
        glBindVertexArray(v);
        vao = v;
    }
    void SetBlend(Blend b) {
        if (blend == b) return;
        if (b == Blend::None) {
            glDisable(GL_BLEND);
        } else {
            if (!blend || *blend == Blend::None) glEnable(GL_BLEND);
            if (b == Blend::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else if (b == Blend::Additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        blend = b;
    }
    void DepthMask(bool on) {
        if (depthMask == on) return;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        depthMask = on;
    }
    void Cull(bool on) {
        if (cull == on) return;
        on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        cull = on;
    }
    void PolygonOffset(bool on) {
        if (polygonOffset == on) return;
        if (on) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.f, -4.f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        polygonOffset = on;
    }
    void Stencil(GLenum func, GLint ref, GLuint mask, GLenum pass) {
        const auto f = std::make_tuple(func, ref, mask);
        if (stencilFunc != f) {
            glStencilFunc(func, ref, mask);
            stencilFunc = f;
        }
        if (stencilPass != pass) {
            glStencilOp(GL_KEEP, GL_KEEP, pass);
            stencilPass = pass;
        }
    }
};

constexpr int kSkyVertices = 8 * 24 * 6;
// What a vertex shaded again costs on the software rasteriser, in pixels rejected by the depth test
// (measured in steady play: 8 gave the game thread 0.4-1.2 ms less than a pass per rectangle).
constexpr double kMaskedPixelsPerVertex = 8.0;

// How far from a pixel the edge filter reads (its search along an edge), in pixels.
constexpr int kEdgeFilterReach = 6;

// Where the kept scene must be drawn again: a few rectangles that do not overlap (drawing a pixel
// twice would blend transparent things twice), merged where they meet or grow too many.
class Damage {
public:
    void Add(const DamageRect& r) {
        if (!r.Empty()) _rects.push_back(r);
    }
    void All(int w, int h) { _rects.assign(1, {0, 0, w, h}); }
    bool Empty() const { return _rects.empty(); }
    bool Whole(int w, int h) const {
        return _rects.size() == 1 && _rects[0].x0 <= 0 && _rects[0].y0 <= 0 && _rects[0].x1 >= w &&
               _rects[0].y1 >= h;
    }
    const std::vector<DamageRect>& Rects() const { return _rects; }
    DamageRect Bounds() const {
        DamageRect b;
        for (auto& r : _rects) b.Add(r);
        return b;
    }
    // Where a draw over `r` must go, scissor by scissor: once per rectangle it meets, or once over
    // their bounds where the pixels masked off between them (cheap, rejected by depth) cost less
    // than shading the draw's `vertices` again for each further rectangle.
    void Pieces(const DamageRect& r, std::size_t vertices, std::vector<DamageRect>& out) const {
        out.clear();
        DamageRect box;
        std::int64_t inside = 0;
        for (auto& d : _rects)
            if (DamageRect c = d.Cut(r); !c.Empty()) {
                out.push_back(c);
                box.Add(c);
                inside += c.Area();
            }
        if (out.size() > 1 &&
            double(box.Area() - inside) < kMaskedPixelsPerVertex * double(vertices) * double(out.size() - 1))
            out.assign(1, box);
    }
    void Settle() {
        auto area = [](const DamageRect& r) { return std::int64_t(r.x1 - r.x0) * (r.y1 - r.y0); };
        for (bool merged = true; merged;) {
            merged = false;
            // Overlapping ones always merge; past kMaxRects, the pair whose union adds least.
            std::size_t a = 0, b = 0;
            std::int64_t best = std::numeric_limits<std::int64_t>::max();
            for (std::size_t i = 0; i < _rects.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < _rects.size(); ++j) {
                    if (_rects[i].Meets(_rects[j])) {
                        a = i, b = j, merged = true;
                        break;
                    }
                    DamageRect u = _rects[i];
                    u.Add(_rects[j]);
                    std::int64_t extra = area(u) - area(_rects[i]) - area(_rects[j]);
                    if (extra < best) best = extra, a = i, b = j;
                }
            if (!merged && _rects.size() > kMaxRects) merged = true;
            if (!merged) break;
            _rects[a].Add(_rects[b]);
            _rects.erase(_rects.begin() + std::ptrdiff_t(b));
        }
    }

private:
    static constexpr std::size_t kMaxRects = 6;
    std::vector<DamageRect> _rects;
};

DamageRect ScissorOf(const UIDrawBatch& b) {
    return {b.scissor->x, b.scissor->y, b.scissor->x + std::max(0, b.scissor->width),
            b.scissor->y + std::max(0, b.scissor->height)};
}

using DrawKey::Mix;
using DrawKey::MixValue;

// Where a set of world points lands on the window, a few pixels wider for rounding and the shadow's
// soft edge; the whole window if any lies behind the camera.
class ScreenBounds {
public:
    ScreenBounds(const glm::mat4& viewProj, int w, int h) : _vp(viewProj), _w(w), _h(h) {}
    void Add(Vector3 p) {
        glm::vec4 c = _vp * glm::vec4(p, 1.f);
        if (c.w <= 1e-4f) {
            _all = true;
            return;
        }
        float x = (c.x / c.w * 0.5f + 0.5f) * float(_w), y = (c.y / c.w * 0.5f + 0.5f) * float(_h);
        _lo = glm::min(_lo, glm::vec2(x, y));
        _hi = glm::max(_hi, glm::vec2(x, y));
    }
    DamageRect Rect(int margin) const {
        if (_all) return {0, 0, _w, _h};
        if (_lo.x > _hi.x) return {};
        DamageRect r{int(std::floor(std::max(-1.f, _lo.x))), int(std::floor(std::max(-1.f, _lo.y))),
                     int(std::ceil(std::min(float(_w + 1), _hi.x))) + 1,
                     int(std::ceil(std::min(float(_h + 1), _hi.y))) + 1};
        r = r.Grown(margin, _w, _h);
        return r.Empty() ? DamageRect{} : r;
    }

private:
    glm::mat4 _vp;
    int _w, _h;
    bool _all = false;
    glm::vec2 _lo{std::numeric_limits<float>::max()}, _hi{-std::numeric_limits<float>::max()};
};

// One draw of the scene in its order: opaque-sorted queues (up to kOpaqueQueueMax) front to back,
// decals after the surfaces they lie on, the sky where nothing was drawn, then transparent queues
// back to front.
struct SceneCommand {
    enum Group { Opaque, Decal, Transparent };
    Group group;
    int queue;
    float depth;
    const DrawItem* item;
    const ParticleDraw* particles;
};

}  // namespace

// What one frame carries from step to step.
struct GlesRenderer::FrameState {
    explicit FrameState(const RenderFrame& f) : frame(f) {}
    const RenderFrame& frame;
    FrameBlock block{};
    std::vector<SceneCommand> commands;
    std::vector<std::size_t> particleFirstQuad;  // per frame.particles entry, in the frame's quad buffer
    std::vector<std::pair<std::size_t, std::size_t>> uiRanges;  // first index, count per drawn UI batch
    int firstUIBatch = 0;                                       // those before lie under a covering one
    bool sceneCovered = false;
    bool filterEdges = false;  // the scene is drawn into its own target, then filtered to the window
    bool plainCopy = false;    // ... or copied to it as it is, the filter being off
    // With the edge filter, the scene's target and the filtered picture are kept from frame to frame:
    // only `damage`, where something changed, is drawn again (all of it when the view changed).
    Damage damage;
    std::vector<DamageRect> itemRects, particleRects;  // per frame.items / frame.particles entry
    // Where the window keeps its pixels through a swap, only `windowDamage` is copied from the
    // filtered picture and drawn over by the UI: the scene's damage and where the UI changed.
    bool windowPartial = false;
    Damage windowDamage;
    std::vector<DamageRect> uiRects;  // per drawn UI batch, as uiRanges
};

struct GlesRenderer::Impl {
    Program lit, litTint, unlit, litTransparent, unlitTransparent, particle, particleAdditive, sky, ui,
        uiPlain;
    Program litReflect, litTintReflect, litTransparentReflect;  // with _Reflectivity above 0
    Program litSkin;                                            // with _Subsurface above 0
    // Transparent ones with a _Cutoff above 0, linked when a material first asks for one.
    mutable Program litTransparentCutout, litTransparentReflectCutout, unlitTransparentCutout;
    Program edgeFilter;
    std::unique_ptr<ProgramCache> programCache;  // programs built on an earlier run
    GLuint frameUbo = 0;
    GLuint emptyVao = 0;
    // The scene's own target when the edge filter runs: colour to filter, depth and stencil.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    // The filtered scene, kept for the next frame, copied to the window under the UI.
    GLuint postFbo = 0, postColor = 0;
    int sceneWidth = 0, sceneHeight = 0;
    // What the kept targets show: the view's key and, per item and particle draw, its key and rectangle.
    bool keptValid = false;
    std::uint64_t keptView = 0;
    std::vector<std::pair<std::uint64_t, DamageRect>> keptItems;
    std::vector<DamageRect> keptParticles;
    // Program, state and texture combinations already sent once while the scene was covered.
    std::unordered_set<std::uint64_t> warmed, warmCandidates;  // the latter: the last covered frame's
    // What the window shows, when it keeps its pixels: the filtered scene of the last frame with
    // these UI batches (key and rectangle, in drawing order) over it.
    bool windowValid = false;
    bool keptPlain = false;  // the kept picture is the scene copied without the filter
    std::vector<std::pair<std::uint64_t, DamageRect>> keptUI;

    void EnsureSceneTarget(int w, int h) {
        if (sceneFbo != 0 && sceneWidth == w && sceneHeight == h) return;
        if (sceneFbo == 0) {
            glGenFramebuffers(1, &sceneFbo);
            glGenTextures(1, &sceneColor);
            glGenRenderbuffers(1, &sceneDepth);
            glGenFramebuffers(1, &postFbo);
            glGenTextures(1, &postColor);
        }
        keptValid = false;
        sceneWidth = w;
        sceneHeight = h;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The kept picture in the window's own layout where the context has it (blue first, top
        // row first), so that copying it to the window is a plain copy of memory; a software
        // driver draws any other copy pixel by pixel with a shader.
        auto makePost = [&](bool windowLayout) {
            glBindTexture(GL_TEXTURE_2D, postColor);
            if (windowLayout)
                glTexImage2D(GL_TEXTURE_2D, 0, GLint(kBgra), w, h, 0, kBgra, GL_UNSIGNED_BYTE, nullptr);
            else
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, postFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postColor, 0);
            return glGetError() == GL_NO_ERROR &&
                   glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        };
        // Earlier errors are read off first, so that only the layout's own count (a bounded number:
        // a lost context may report its loss again and again).
        for (int k = 0; k < 8 && glGetError() != GL_NO_ERROR; ++k) {
        }
        const bool windowLayout = HasExtension("GL_EXT_texture_format_BGRA8888") && makePost(true);
        complete = complete && (windowLayout || makePost(false));
        if (!complete) {
            Log::Error("Renderer: the scene target is incomplete; the edge filter is off");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &sceneFbo);
            glDeleteFramebuffers(1, &postFbo);
            sceneFbo = postFbo = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The edge filter set to read the scene's target and write the kept picture; the caller
    // scissors and draws its one triangle.
    void BeginEdgeFilter(int w, int h) {
        glBindFramebuffer(GL_FRAMEBUFFER, postFbo);
        glDisable(GL_DEPTH_TEST);
        gl.Cull(false);
        gl.DepthMask(false);
        gl.SetBlend(Blend::None);
        gl.Use(edgeFilter);
        glUniform2f(edgeFilter.screenSize, float(w), float(h));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        gl.BindVao(emptyVao);
    }
    // A rectangle of the kept picture (top row first) to the same place on the window, turned the
    // right way up as it is copied.
    void CopyToWindow(const DamageRect& r, int h) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, postFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(r.x0, h - r.y0, r.x1, h - r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    GLsync frameFence = nullptr;  // the end of the frame presented last
    std::unique_ptr<ShadowPass> shadow;
    std::vector<ShadowPass::Caster> casters;

    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint32_t version = 0;
        bool broken = false;  // failed its check at this version: skipped without a new error each frame
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // first index, count
        // Per submesh, whether it casts as a closed surface: found when it first casts.
        std::optional<std::vector<bool>> closed;
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes;

    struct GpuTexture {
        GLuint id = 0;
        std::uint32_t version = 0;
        bool mips = false;  // levels below the first were uploaded
    };
    std::unordered_map<std::uint64_t, GpuTexture> textures;

    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    std::size_t quadIboCapacity = 0;  // in quads
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    std::shared_ptr<Texture> softDot;

    int uploads = 0;                  // this frame's
    float reflectionIntensity = 1.f;  // this frame's
    GlState gl;

    void ReleaseGone() {
        for (auto id : GpuResources::TakeReleasedMeshes()) {
            auto it = meshes.find(id);
            if (it == meshes.end()) continue;
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            meshes.erase(it);
        }
        for (auto id : GpuResources::TakeReleasedTextures()) {
            auto it = textures.find(id);
            if (it == textures.end()) continue;
            glDeleteTextures(1, &it->second.id);
            textures.erase(it);
        }
    }

    bool Uploaded(const Texture& t) const {
        auto at = textures.find(t.Id());
        return at != textures.end() && at->second.version == t.Version();
    }
    void BindTexture(const Texture* t, int unit) {
        if (!t) t = Texture::White().get();
        auto& g = textures[t->Id()];
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
        if (g.id == 0) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.version == t->Version()) return;
        const bool alpha = t->Format() == TextureFormat::Alpha8;
        const bool linear = t->Filter() == FilterMode::Bilinear;
        // A released picture keeps what this context has, so only its settings can change; a
        // context that never had it (made after another one took it) reads it again.
        const bool fresh = g.version == 0;
        if (t->PixelsReleased() && fresh && !const_cast<Texture*>(t)->RestorePixels())
            Log::Error("Renderer: texture '" + t->Name() + "' lost its pixels; it draws blank");
        g.version = t->Version();
        if (!t->PixelsReleased()) {
            ++uploads;
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const GLenum internal = alpha ? GL_R8 : GL_RGBA8, format = alpha ? GL_RED : GL_RGBA;
            const int channels = alpha ? 1 : 4;
            int w = t->Width(), h = t->Height();
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), w, h, 0, format, GL_UNSIGNED_BYTE,
                         t->Pixels().data());
            g.mips = t->MipMaps() && linear;
            if (g.mips) {
                std::vector<std::uint8_t> level;
                const std::uint8_t* src = t->Pixels().data();
                for (int l = 1; w > 1 || h > 1; ++l) {
                    int nw = 0, nh = 0;
                    level = HalfSize(src, w, h, channels, nw, nh);
                    glTexImage2D(GL_TEXTURE_2D, l, GLint(internal), nw, nh, 0, format, GL_UNSIGNED_BYTE,
                                 level.data());
                    src = level.data();
                    w = nw;
                    h = nh;
                }
            }
            if (alpha) {  // a glyph page is white with coverage in alpha
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
            }
            if (t->ReleasesPixelsOnUpload()) const_cast<Texture*>(t)->ReleasePixels();
        }
        const bool mips = g.mips && t->MipMaps() && linear;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mips ? GL_LINEAR_MIPMAP_NEAREST : (linear ? GL_LINEAR : GL_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        GLint wrap = t->WrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    GpuMesh* Upload(const Mesh& mesh) {
        auto& g = meshes[mesh.Id()];
        if (g.version == mesh.Version() && (g.vao != 0 || g.broken)) return g.broken ? nullptr : &g;
        try {
            mesh.Validate();
            g.broken = false;
        } catch (const std::logic_error& e) {
            Log::Error(std::string("Renderer: ") + e.what() + "; it is not drawn");
            g.version = mesh.Version();
            g.broken = true;
            return nullptr;
        }
        if (g.vao == 0) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        ++uploads;
        g.version = mesh.Version();
        std::vector<MeshVertex> v(mesh.vertices.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto& p = mesh.vertices[i];
            auto& n = mesh.normals[i];
            Vector2 uv = mesh.uv.empty() ? Vector2(0.f) : mesh.uv[i];
            Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
            v[i] = {
                {p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
        }
        std::vector<std::uint32_t> indices;
        g.ranges.clear();
        g.closed.reset();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            auto& tris = mesh.GetTriangles(s);
            g.ranges.push_back({std::uint32_t(indices.size()), std::uint32_t(tris.size())});
            indices.insert(indices.end(), tris.begin(), tris.end());
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, pos));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(MeshVertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(MeshVertex, color));
        glBindVertexArray(0);
        return &g;
    }

    void EnsureQuadIndices(std::size_t quads) {
        if (quads <= quadIboCapacity) return;
        std::size_t cap = std::max<std::size_t>(1024, quads * 2);
        std::vector<std::uint32_t> idx(cap * 6);
        for (std::size_t q = 0; q < cap; ++q) {
            auto b = std::uint32_t(q * 4);
            std::uint32_t pattern[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::memcpy(&idx[q * 6], pattern, sizeof pattern);
        }
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        quadIboCapacity = cap;
    }

    // Built, as every program, on its first use; one that does not build is reported once.
    const Program& Cutout(Program& p, const char* defines) const {
        if (!p.vertex)
            p = Recipe(GlesShaders::kMeshVertex, GlesShaders::kMeshFragment,
                       std::string(defines) + "#define CUTOUT\n", "transparent_cutout", programCache.get());
        return p;
    }

    const Program& ProgramFor(const Material& m) const {
        const bool reflect = m.GetFloat(kReflectivityId, 0.f) > 0.f && reflectionIntensity > 0.f;
        switch (m.Shader()) {
            case ShaderKind::Lit:
                if (m.GetFloat(kSubsurfaceId, 0.f) > 0.f) return litSkin;
                return reflect ? litReflect : lit;
            case ShaderKind::LitTint:
                return reflect ? litTintReflect : litTint;
            case ShaderKind::Unlit:
                return unlit;
            case ShaderKind::Transparent:
                if (m.GetFloat(kCutoffId, 0.f) > 0.f)
                    return reflect ? Cutout(litTransparentReflectCutout, "#define LIT\n#define REFLECT\n")
                                   : Cutout(litTransparentCutout, "#define LIT\n");
                return reflect ? litTransparentReflect : litTransparent;
            case ShaderKind::UnlitTransparent:
                if (m.GetFloat(kCutoffId, 0.f) > 0.f) return Cutout(unlitTransparentCutout, "");
                return unlitTransparent;
            case ShaderKind::Particle:
                return particle;
            case ShaderKind::ParticleAdditive:
                return particleAdditive;
            case ShaderKind::Skybox:
                return unlit;
        }
        return lit;
    }

    // Draws the sun's shadow map (when anything moved) and fills the frame block's shadow fields.
    void RenderShadowMap(const RenderFrame& frame, FrameBlock& fb) {
        const auto& L = frame.lighting;
        fb.shadowColor = V4(L.shadowColor);
        fb.shadowParams = glm::vec4(0.f);
        if (!L.hasSun) return;
        // Opaque lit surfaces cast; decals, transparent and unlit things (flames, glows) do not.
        casters.clear();
        for (auto& it : frame.items) {
            if (it.kind != DrawKind::Mesh || !it.mesh || !it.material || it.renderQueue > kOpaqueQueueMax)
                continue;
            const ShaderKind kind = it.material->Shader();
            if (kind != ShaderKind::Lit && kind != ShaderKind::LitTint) continue;
            if (it.submesh < 0 || it.submesh >= it.mesh->SubMeshCount()) continue;
            auto* gm = Upload(*it.mesh);
            if (!gm) continue;
            const Bounds& b = it.mesh->GetBounds();
            Bounds world{Vector3(std::numeric_limits<float>::max()),
                         Vector3(-std::numeric_limits<float>::max())};
            for (int k = 0; k < 8; ++k) {
                Vector3 p =
                    Vector3(it.model * glm::vec4((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y,
                                                 (k & 4) ? b.max.z : b.min.z, 1.f));
                world.min = glm::min(world.min, p);
                world.max = glm::max(world.max, p);
            }
            if (world.max.y <= 0.01f) continue;  // the table top: nothing under it is in sight
            auto [first, count] = gm->ranges[std::size_t(it.submesh)];
            casters.push_back({gm->vao, first, count, it.model, world, Closed(*gm, *it.mesh, it.submesh)});
        }
        if (!shadow->Update(fb.viewProj, L.sunDirection, casters)) return;
        fb.shadowMatrix = shadow->Matrix();
        fb.shadowParams = glm::vec4(1.f, 0.f, 0.0015f, 0.f);  // z: depth bias against self-shadowing
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadow->Texture());
        glActiveTexture(GL_TEXTURE0);
    }

    bool Closed(GpuMesh& g, const Mesh& mesh, int submesh) {
        if (!g.closed) {
            g.closed.emplace(std::size_t(mesh.SubMeshCount()));
            for (int s = 0; s < mesh.SubMeshCount(); ++s)
                (*g.closed)[std::size_t(s)] = ShadowPass::IsClosed(mesh, s);
        }
        return (*g.closed)[std::size_t(submesh)];
    }

    void SetMaterial(const Program& p, const Material& m) {
        auto color = [&](GLint loc, int id, Color fallback) {
            if (loc >= 0) {
                Color c = m.HasColor(id) ? m.GetColor(id) : fallback;
                glUniform4f(loc, c.r, c.g, c.b, c.a);
            }
        };
        color(p.color, Material::ColorId, Color::White());
        color(p.baseColor, kBaseColorId, Color::White());
        color(p.specColor, kSpecColorId, {0.2f, 0.2f, 0.2f, 1.f});
        color(p.emission, kEmissionId, Color::Black());
        if (p.matParams >= 0) {
            // Blinn-Phong exponent from the smoothness, normalised so highlights keep their energy.
            float gloss = std::clamp(m.GetFloat(kGlossinessId, 0.25f), 0.f, 1.f);
            float exponent = std::exp2(10.f * gloss + 1.f);
            glUniform4f(p.matParams, exponent, m.GetFloat(kCutoffId, 0.f),
                        m.GetFloat(kReflectivityId, 0.f) * reflectionIntensity, (exponent + 8.f) / 25.f);
        }
        if (p.mainTexST >= 0) {
            Vector2 s = m.GetTextureScale(Material::MainTexId), o = m.GetTextureOffset(Material::MainTexId);
            glUniform4f(p.mainTexST, s.x, s.y, o.x, o.y);
        }
        if (p.skin >= 0) {
            Color c = m.HasColor(kSubsurfaceColorId) ? m.GetColor(kSubsurfaceColorId)
                                                     : Color{1.f, 0.42f, 0.3f, 1.f};
            glUniform4f(p.skin, c.r, c.g, c.b, m.GetFloat(kSubsurfaceId, 0.f));
        }
        BindTexture(m.GetTexture().get(), 0);
        if (p.maskTex >= 0) BindTexture(m.GetTexture(kMaskTexId).get(), 1);
    }
};

GlesRenderer::GlesRenderer(int width, int height, std::function<void()> present,
                           bool backBufferSurvivesPresent)
    : _impl(std::make_unique<Impl>()),
      _width(width),
      _height(height),
      _present(std::move(present)),
      _survivesPresent(backBufferSurvivesPresent) {
    auto& i = *_impl;
    using namespace GlesShaders;
    auto text = [](GLenum name) {
        const auto* v = reinterpret_cast<const char*>(glGetString(name));
        return std::string(v ? v : "");
    };
    const std::string cacheFolder = CacheFolder();
    i.programCache =
        std::make_unique<ProgramCache>(cacheFolder.empty() ? cacheFolder : cacheFolder + "/programs",
                                       text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION));
    const ProgramCache* cache = i.programCache.get();
    // Opaque lit surfaces receive the sun's shadow.
    i.lit = Recipe(kMeshVertex, kMeshFragment, "#define LIT\n#define OPAQUE\n#define SHADOW\n", "lit", cache);
    i.litTint = Recipe(kMeshVertex, kMeshFragment,
                       "#define LIT\n#define OPAQUE\n#define TINT\n#define SHADOW\n", "lit_tint", cache);
    i.litReflect = Recipe(kMeshVertex, kMeshFragment,
                          "#define LIT\n#define OPAQUE\n#define REFLECT\n#define SHADOW\n", "lit", cache);
    i.litTintReflect = Recipe(kMeshVertex, kMeshFragment,
                              "#define LIT\n#define OPAQUE\n#define TINT\n#define REFLECT\n#define SHADOW\n",
                              "lit_tint", cache);
    i.litSkin = Recipe(kMeshVertex, kMeshFragment,
                       "#define LIT\n#define OPAQUE\n#define SHADOW\n#define SKIN\n", "lit_skin", cache);
    i.shadow = std::make_unique<ShadowPass>([&i](const char* vs, const char* fs, const char* name) {
        return Link(vs, fs, "", name, i.programCache.get()).id;
    });
    i.litTransparentReflect =
        Recipe(kMeshVertex, kMeshFragment, "#define LIT\n#define REFLECT\n", "transparent", cache);
    i.unlit = Recipe(kMeshVertex, kMeshFragment, "#define OPAQUE\n", "unlit", cache);
    i.litTransparent = Recipe(kMeshVertex, kMeshFragment, "#define LIT\n", "transparent", cache);
    i.unlitTransparent = Recipe(kMeshVertex, kMeshFragment, "", "unlit_transparent", cache);
    i.particle = Recipe(kParticleVertex, kParticleFragment, "", "particle", cache);
    i.particleAdditive =
        Recipe(kParticleVertex, kParticleFragment, "#define ADDITIVE\n", "particle_additive", cache);
    i.sky = Recipe(kSkyVertex, kSkyFragment, "", "skybox", cache);
    i.ui = Recipe(kUIVertex, kUIFragment, "", "ui", cache);
    i.uiPlain = Recipe(kUIVertex, kUIFragment, "#define UNTEXTURED\n", "ui_plain", cache);
    i.edgeFilter = Recipe(kEdgeFilterVertex, kEdgeFilterFragment, "", "edge_filter", cache);

    glGenBuffers(1, &i.frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, i.frameUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, i.frameUbo);
    glGenVertexArrays(1, &i.emptyVao);

    glGenVertexArrays(1, &i.quadVao);
    glGenBuffers(1, &i.quadVbo);
    glGenBuffers(1, &i.quadIbo);
    glBindVertexArray(i.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.quadVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), (void*)offsetof(QuadVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          (void*)offsetof(QuadVertex, color));
    glBindVertexArray(0);

    glGenVertexArrays(1, &i.uiVao);
    glGenBuffers(1, &i.uiVbo);
    glGenBuffers(1, &i.uiIbo);
    glBindVertexArray(i.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, i.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, i.uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertexPacked),
                          (void*)offsetof(UIVertexPacked, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertexPacked),
                          (void*)offsetof(UIVertexPacked, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertexPacked),
                          (void*)offsetof(UIVertexPacked, color));
    glBindVertexArray(0);

    i.softDot = ParticleSystem::DefaultTexture();
    GLint samples = 0, depthBits = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    _samples = samples;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    _windowDepth = depthBits > 0;
    GpuResources::SetTracking(true);
    Log::Info(fmt::format("Renderer: {} on {} ({} samples)",
                          reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)), _samples));
}

GlesRenderer::~GlesRenderer() {
    auto& i = *_impl;
    if (i.frameFence) glDeleteSync(i.frameFence);
    i.shadow.reset();
    for (auto& [id, m] : i.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : i.textures) glDeleteTextures(1, &t.id);
    for (const Program* p :
         {&i.lit, &i.litTint, &i.unlit, &i.litTransparent, &i.unlitTransparent, &i.particle,
          &i.particleAdditive, &i.sky, &i.ui, &i.uiPlain, &i.litReflect, &i.litTintReflect,
          &i.litTransparentReflect, &i.litSkin, &i.edgeFilter, &i.litTransparentCutout,
          &i.litTransparentReflectCutout, &i.unlitTransparentCutout})
        glDeleteProgram(p->id);
    if (i.sceneFbo) glDeleteFramebuffers(1, &i.sceneFbo);
    if (i.postFbo) glDeleteFramebuffers(1, &i.postFbo);
    if (i.sceneColor) glDeleteTextures(1, &i.sceneColor);
    if (i.postColor) glDeleteTextures(1, &i.postColor);
    if (i.sceneDepth) glDeleteRenderbuffers(1, &i.sceneDepth);
    GLuint buffers[] = {i.frameUbo, i.quadVbo, i.quadIbo, i.uiVbo, i.uiIbo};
    glDeleteBuffers(5, buffers);
    GLuint vaos[] = {i.emptyVao, i.quadVao, i.uiVao};
    glDeleteVertexArrays(3, vaos);
    GpuResources::SetTracking(false);
    if (Renderer::Current() == this) Renderer::SetCurrent(nullptr);
}

void GlesRenderer::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

void GlesRenderer::Render(const RenderFrame& frame) {
    auto& I = *_impl;
    I.ReleaseGone();
    I.uploads = 0;
    I.gl.Forget();
    _stats = {};

    FrameState f(frame);
    // A UI batch that covers the whole screen with opaque pixels hides the scene and every batch
    // before it: none of them is drawn.
    f.firstUIBatch = LastCoveringBatch(frame.ui, _width, _height);
    f.sceneCovered = f.firstUIBatch >= 0;
    f.firstUIBatch = std::max(0, f.firstUIBatch);
    if (SceneInItsTarget() && !f.sceneCovered) {
        I.EnsureSceneTarget(_width, _height);
        f.filterEdges = I.sceneFbo != 0;
        f.plainCopy = f.filterEdges && !EdgeFilter();
        if (f.filterEdges && I.keptPlain != f.plainCopy) {  // the kept picture was made the other way
            I.keptValid = I.windowValid = false;
            I.keptPlain = f.plainCopy;
        }
    }

    // The passes of the frame, in order; each leaves the state cache true to the context.
    Upload(f);
    FindDamage(f);
    BeginScene(f);
    if (!f.sceneCovered) {
        BuildCommands(f);
        DrawScene(f);
        if (f.filterEdges) FilterEdges(f);
    } else {
        WarmCoveredScene(f);
    }
    DrawUI(f);

    I.gl.BindVao(0);
    I.gl.SetBlend(Blend::None);
    _stats.textureUploads = I.uploads;
    _frameInBackBuffer = true;

    if (GLenum err = glGetError(); err != GL_NO_ERROR)
        Log::Error(fmt::format("Renderer: GL error 0x{:x} in the frame", err));
}

// The frame's data goes up: the frame block, every particle of the frame in one buffer, every UI
// batch in another.
void GlesRenderer::Upload(FrameState& f) {
    auto& I = *_impl;
    const RenderFrame& frame = f.frame;
    const auto& cam = frame.camera;
    const auto& L = frame.lighting;
    const Material* sky = L.skybox;

    FrameBlock& fb = f.block;
    fb.viewProj = cam.projection * cam.view;
    fb.cameraPos = glm::vec4(cam.position, 1.f);
    fb.sunDir = glm::vec4(-glm::normalize(L.sunDirection), L.hasSun ? 1.f : 0.f);
    fb.sunColor = glm::vec4(L.sunColor.r, L.sunColor.g, L.sunColor.b, 1.f) * L.sunIntensity;
    const bool flat = L.ambientMode == AmbientMode::Flat;
    fb.ambientSky = V4(flat ? L.ambientFlat : L.ambientSky);
    fb.ambientEquator = V4(L.ambientEquator);
    fb.ambientGround = V4(L.ambientGround);
    fb.ambientParams = {float(int(L.ambientMode)), L.ambientIntensity, L.reflectionIntensity, 0.f};
    fb.fogColor = V4(L.fogColor);
    fb.fogParams = {L.fog ? float(int(L.fogMode)) : 0.f, L.fogDensity, L.fogStart, L.fogEnd};
    for (int k = 0; k < 9; ++k)
        fb.sh[k] = {L.ambientProbe[k], L.ambientProbe[9 + k], L.ambientProbe[18 + k], 0.f};
    if (sky) {
        fb.skyTop = V4(sky->HasColor(kSkyColorId) ? sky->GetColor(kSkyColorId) : L.ambientSky);
        fb.skyHorizon =
            V4(sky->HasColor(kHorizonColorId) ? sky->GetColor(kHorizonColorId) : L.ambientEquator);
        fb.skyGround = V4(sky->HasColor(kGroundColorId) ? sky->GetColor(kGroundColorId) : L.ambientGround);
        fb.skyGround.w = sky->GetFloat(kExposureId, 1.f);
    } else {
        fb.skyTop = V4(L.ambientSky);
        fb.skyHorizon = V4(L.ambientEquator);
        fb.skyGround = V4(L.ambientGround);
        fb.skyGround.w = 1.f;
    }
    fb.reflection = glm::vec4(L.reflectionColor.r, L.reflectionColor.g, L.reflectionColor.b,
                              L.reflectionFromSky ? 1.f : 0.f);
    I.reflectionIntensity = L.reflectionIntensity;
    if (!f.sceneCovered) {
        I.RenderShadowMap(frame, fb);
        I.gl.Forget();  // the shadow pass sets its own program, buffers and depth state
    }
    glBindBuffer(GL_UNIFORM_BUFFER, I.frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof fb, &fb);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, I.frameUbo);

    std::size_t particleQuads = 0;
    f.particleFirstQuad.assign(frame.particles.size(), 0);
    if (!f.sceneCovered)
        for (auto& p : frame.particles) particleQuads += p.vertices.size() / 4;
    if (particleQuads > 0) {
        std::vector<QuadVertex> verts;
        verts.reserve(particleQuads * 4);
        for (std::size_t k = 0; k < frame.particles.size(); ++k) {
            auto& p = frame.particles[k];
            f.particleFirstQuad[k] = verts.size() / 4;
            std::size_t n = p.vertices.size() / 4 * 4;
            for (std::size_t v = 0; v < n; ++v) {
                auto& s = p.vertices[v];
                verts.push_back({{s.position.x, s.position.y, s.position.z},
                                 {s.uv.x, s.uv.y},
                                 {Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), Byte(s.color.a)}});
            }
        }
        I.EnsureQuadIndices(particleQuads);
        glBindBuffer(GL_ARRAY_BUFFER, I.quadVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(QuadVertex)), verts.data(),
                     GL_STREAM_DRAW);
    }

    if (std::size_t(f.firstUIBatch) >= frame.ui.size()) return;
    std::vector<UIVertexPacked> verts;
    std::vector<std::uint32_t> indices;
    for (std::size_t k = std::size_t(f.firstUIBatch); k < frame.ui.size(); ++k) {
        const UIDrawBatch& b = frame.ui[k];
        auto base = std::uint32_t(verts.size());
        for (auto& v : b.vertices)
            verts.push_back({{v.position.x, v.position.y},
                             {v.uv.x, v.uv.y},
                             {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}});
        std::size_t start = indices.size();
        if (b.indices.empty()) {
            for (std::uint32_t i = 0; i + 2 < b.vertices.size(); i += 3)
                indices.insert(indices.end(), {base + i, base + i + 1, base + i + 2});
        } else {
            for (auto i : b.indices)
                if (i < b.vertices.size()) indices.push_back(base + i);
            indices.resize(start + (indices.size() - start) / 3 * 3);
        }
        f.uiRanges.push_back({start, indices.size() - start});
    }
    I.gl.BindVao(I.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, I.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(UIVertexPacked)), verts.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STREAM_DRAW);
}

// Where this frame's scene can differ from the kept one: the old and the new rectangle of every draw
// that changed, came or went (with the reach of its shadow down to the table), and of every
// particle draw. All of the window when the view, the light or the targets changed.
void GlesRenderer::FindDamage(FrameState& f) {
    auto& I = *_impl;
    const RenderFrame& frame = f.frame;
    f.damage.All(_width, _height);
    if (!f.filterEdges) {
        I.keptValid = false;
        I.windowValid = false;
        _stats.windowPixelsDrawn = _width * _height;
        return;
    }
    const auto& cam = frame.camera;
    const auto& L = frame.lighting;
    const Material* sky = L.skybox;
    std::uint64_t view = Mix(DrawKey::kSeed, &f.block, sizeof f.block);
    view = MixValue(view, cam.clearColor);
    view = MixValue(view, cam.clearColorBuffer, cam.clearDepth, cam.clearWithSkybox, sky,
                    sky ? sky->Version() : 0, _width, _height);
    // A camera that keeps what lay under its picture cannot be drawn in parts.
    const bool keepable = cam.clearDepth && (cam.clearColorBuffer || (cam.clearWithSkybox && sky));

    const bool footprint = L.hasSun && L.sunDirection.y < -0.05f;
    const Vector3 sun = L.sunDirection;
    std::vector<std::pair<std::uint64_t, DamageRect>> items(frame.items.size());
    f.itemRects.assign(frame.items.size(), {});
    for (std::size_t k = 0; k < frame.items.size(); ++k) {
        const DrawItem& it = frame.items[k];
        std::uint64_t key =
            MixValue(DrawKey::kSeed, it.kind, it.submesh, it.renderQueue, it.stencil, it.mesh, it.material);
        key = MixValue(key, it.model);
        if (it.mesh) key = MixValue(key, it.mesh->Id(), it.mesh->Version());
        if (it.material) {
            key = MixValue(key, it.material->Version());
            for (int id : {int(Material::MainTexId), int(kMaskTexId)})
                if (const Texture* t = it.material->GetTexture(id).get())
                    key = MixValue(key, t->Id(), t->Version());
        }
        if (it.mesh) {
            ScreenBounds on(f.block.viewProj, _width, _height);
            const Bounds& b = it.mesh->GetBounds();
            for (int c = 0; c < 8; ++c) {
                Vector3 p =
                    Vector3(it.model * glm::vec4((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y,
                                                 (c & 4) ? b.max.z : b.min.z, 1.f));
                on.Add(p);
                if (footprint && p.y > 0.f) on.Add(p - sun * (p.y / sun.y));
            }
            f.itemRects[k] = on.Rect(8);
        }
        items[k] = {key, f.itemRects[k]};
    }
    f.particleRects.assign(frame.particles.size(), {});
    for (std::size_t k = 0; k < frame.particles.size(); ++k) {
        ScreenBounds on(f.block.viewProj, _width, _height);
        for (auto& v : frame.particles[k].vertices) on.Add(v.position);
        f.particleRects[k] = on.Rect(2);
    }

    if (I.keptValid && I.keptView == view && keepable) {
        f.damage = {};
        // Matched by key, not by place: a draw added before others moves them down the list, not on
        // the screen.
        std::unordered_map<std::uint64_t, int> kept;
        for (auto& [key, r] : I.keptItems) ++kept[key];
        for (std::size_t k = 0; k < items.size(); ++k) {
            auto& [key, r] = items[k];
            auto at = kept.find(key);
            if (at != kept.end() && at->second > 0) {
                --at->second;
                continue;
            }
            f.damage.Add(r);
        }
        for (auto& [key, r] : I.keptItems)
            if (auto at = kept.find(key); at->second > 0) {
                --at->second;
                f.damage.Add(r);
            }
        for (auto& r : I.keptParticles) f.damage.Add(r);
        for (auto& r : f.particleRects) f.damage.Add(r);
        f.damage.Settle();
    }
    for (auto& r : f.damage.Rects()) _stats.scenePixelsDrawn += (r.x1 - r.x0) * (r.y1 - r.y0);
    I.keptItems = std::move(items);
    I.keptParticles = f.particleRects;
    I.keptView = view;
    I.keptValid = keepable;
}

// The window's framebuffer, cleared as the camera asks. A pass drawing into a target of its own (a
// shadow map) goes before this.
void GlesRenderer::BeginScene(FrameState& f) {
    const auto& cam = f.frame.camera;
    glBindFramebuffer(GL_FRAMEBUFFER, f.filterEdges ? _impl->sceneFbo : 0);
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    if (f.filterEdges) {
        // Only the damage is drawn again, cleared first; the rest of the kept scene stays.
        if (f.damage.Empty()) return;
        _impl->gl.DepthMask(true);
        glStencilMask(0xFF);
        glEnable(GL_SCISSOR_TEST);
        if (!f.damage.Whole(_width, _height)) {
            // A draw may go once over the bounds of several rectangles: between them the nearest
            // depth and a stencil no draw asks for keep every kept pixel as it is. The kept depth
            // and stencil are never read again, as the damage is cleared before it is drawn.
            const DamageRect b = f.damage.Bounds();
            glScissor(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
            glClearDepthf(0.f);
            glClearStencil(0);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        for (auto& r : f.damage.Rects()) {
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.f);
            glClearDepthf(1.f);
            glClearStencil(0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _impl->gl.DepthMask(true);
    glStencilMask(0xFF);
    GLbitfield clear = 0;
    if (cam.clearColorBuffer || f.sceneCovered) clear |= GL_COLOR_BUFFER_BIT;
    if (cam.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.f);
    glClearDepthf(1.f);
    glClearStencil(0);
    if (clear) glClear(clear);
}

void GlesRenderer::BuildCommands(FrameState& f) {
    const RenderFrame& frame = f.frame;
    const auto& cam = frame.camera;
    auto& cmds = f.commands;
    cmds.reserve(frame.items.size() + frame.particles.size());
    auto depthOf = [&](Vector3 p) { return glm::dot(p - cam.position, cam.forward); };
    for (auto& it : frame.items) {
        if (!it.mesh || !it.material || it.submesh < 0 || it.submesh >= it.mesh->SubMeshCount()) continue;
        Vector3 c = Vector3(it.model * glm::vec4(it.mesh->GetBounds().Center(), 1.f));
        auto group = it.renderQueue > kOpaqueQueueMax ? SceneCommand::Transparent
                     : it.kind == DrawKind::Decal     ? SceneCommand::Decal
                                                      : SceneCommand::Opaque;
        cmds.push_back({group, it.renderQueue, depthOf(c), &it, nullptr});
    }
    for (auto& p : frame.particles) {
        if (p.vertices.size() < 4) continue;
        cmds.push_back({p.renderQueue > kOpaqueQueueMax ? SceneCommand::Transparent : SceneCommand::Decal,
                        p.renderQueue, depthOf(p.center), nullptr, &p});
    }
    // Opaque surfaces nearest first, so the depth test spares the shading of what lies behind them.
    std::stable_sort(cmds.begin(), cmds.end(), [](const SceneCommand& a, const SceneCommand& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.group == SceneCommand::Transparent) return a.depth > b.depth;
        if (a.group == SceneCommand::Opaque && a.depth != b.depth) return a.depth < b.depth;
        const Material* ma = a.item ? a.item->material : nullptr;
        const Material* mb = b.item ? b.item->material : nullptr;
        if (ma && mb && ma->Shader() != mb->Shader()) return ma->Shader() < mb->Shader();
        if (ma != mb) return ma < mb;
        return a.depth < b.depth;
    });
}

void GlesRenderer::DrawSky(FrameState& f) {
    auto& I = *_impl;
    const auto& cam = f.frame.camera;
    if (!cam.clearWithSkybox || !f.frame.lighting.skybox) return;
    I.gl.Use(I.sky);
    glm::mat4 inv = glm::inverse(f.block.viewProj);
    glUniformMatrix4fv(I.sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    I.gl.SetBlend(Blend::None);
    I.gl.DepthMask(false);
    I.gl.Stencil(GL_ALWAYS, 0, 0xFF, GL_KEEP);
    I.gl.BindVao(I.emptyVao);
    I.gl.Cull(false);
    glDrawArrays(GL_TRIANGLES, 0, kSkyVertices);  // the sky grid of the vertex shader
    ++_stats.drawCalls;
}

void GlesRenderer::DrawParticles(FrameState& f, const ParticleDraw& p) {
    auto& I = *_impl;
    const std::size_t index = std::size_t(&p - f.frame.particles.data());
    const Material* m = p.material;
    const bool additive = m && m->Shader() == ShaderKind::ParticleAdditive;
    const Program& prog = additive ? I.particleAdditive : I.particle;
    I.gl.Use(prog);
    Color tint = m && m->HasColor(Material::ColorId) ? m->GetColor() : Color::White();
    glUniform4f(prog.color, tint.r, tint.g, tint.b, tint.a);
    Vector2 s = m ? m->GetTextureScale(Material::MainTexId) : Vector2(1.f);
    Vector2 o = m ? m->GetTextureOffset(Material::MainTexId) : Vector2(0.f);
    glUniform4f(prog.mainTexST, s.x, s.y, o.x, o.y);
    const Texture* tex = (m && m->GetTexture()) ? m->GetTexture().get() : I.softDot.get();
    I.BindTexture(tex, 0);
    I.gl.SetBlend(additive ? Blend::Additive : Blend::Alpha);
    I.gl.DepthMask(false);
    I.gl.Cull(false);
    I.gl.Stencil(GL_ALWAYS, 0, 0xFF, GL_KEEP);
    I.gl.BindVao(I.quadVao);
    std::size_t quads = p.vertices.size() / 4;
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT,
                   (void*)(f.particleFirstQuad[index] * 6 * sizeof(std::uint32_t)));
    ++_stats.drawCalls;
    _stats.triangles += int(quads * 2);
}

void GlesRenderer::DrawScene(FrameState& f) {
    auto& I = *_impl;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed world's front faces are clockwise on screen
    I.gl.Cull(true);
    I.gl.SetBlend(Blend::None);
    I.gl.PolygonOffset(false);
    glEnable(GL_STENCIL_TEST);

    if (!f.filterEdges || f.damage.Whole(_width, _height)) {
        DrawPass(f, {0, 0, _width, _height}, false);
    } else if (f.damage.Empty()) {
        DrawPass(f, {}, true);  // nothing drawn, all counted
    } else {
        // One pass: each draw goes to the pieces of the damage it meets (see Damage::Pieces), so
        // its vertices are shaded once, or a few times, rather than once per rectangle.
        glEnable(GL_SCISSOR_TEST);
        DrawPass(f, f.damage.Bounds(), true);
        glDisable(GL_SCISSOR_TEST);
    }
    I.gl.PolygonOffset(false);
    I.gl.Cull(true);
    glDisable(GL_STENCIL_TEST);
    I.gl.DepthMask(true);
}

// The frame's commands, those meeting `clip` drawn (all of them unless `partial`, each then scissored
// to the pieces of the damage it meets), all counted.
void GlesRenderer::DrawPass(FrameState& f, const DamageRect& clip, bool partial) {
    auto& I = *_impl;
    const Material* boundMaterial = nullptr;
    bool skyDrawn = clip.Empty();
    std::vector<DamageRect> pieces;
    // A draw made once per piece of the damage it meets, counted once.
    auto drawPieces = [&](auto&& draw) {
        if (!partial) return draw();
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const FrameStats counted = _stats;
            glScissor(pieces[k].x0, pieces[k].y0, pieces[k].x1 - pieces[k].x0, pieces[k].y1 - pieces[k].y0);
            draw();
            if (k > 0) _stats = counted;
        }
    };
    for (auto& c : f.commands) {
        if (c.group != SceneCommand::Opaque && !skyDrawn) {
            f.damage.Pieces({0, 0, _width, _height}, kSkyVertices, pieces);
            drawPieces([&] { DrawSky(f); });
            skyDrawn = true;
        }
        // A draw wholly outside the damage would leave the kept pixels as they are: not sent, but
        // counted, as the stats count what the frame asked to draw.
        if (partial) {
            const std::size_t index = c.particles ? std::size_t(c.particles - f.frame.particles.data())
                                                  : std::size_t(c.item - f.frame.items.data());
            const DamageRect& r = c.particles ? f.particleRects[index] : f.itemRects[index];
            std::size_t vertices = c.particles ? c.particles->vertices.size() : 0;
            if (!c.particles)
                if (auto* gm = I.Upload(*c.item->mesh))
                    vertices = gm->ranges[std::size_t(c.item->submesh)].second;
            f.damage.Pieces(r, vertices, pieces);
            if (!clip.Meets(r) || pieces.empty()) {
                if (c.particles) {
                    ++_stats.drawCalls;
                    _stats.triangles += int(c.particles->vertices.size() / 4 * 2);
                } else if (auto* gm = I.Upload(*c.item->mesh);
                           gm && gm->ranges[std::size_t(c.item->submesh)].second > 0) {
                    ++_stats.drawCalls;
                    _stats.triangles += int(gm->ranges[std::size_t(c.item->submesh)].second / 3);
                }
                continue;
            }
        }
        if (c.particles) {
            drawPieces([&] { DrawParticles(f, *c.particles); });
            boundMaterial = nullptr;
            continue;
        }
        const DrawItem& it = *c.item;
        auto* gm = I.Upload(*it.mesh);
        if (!gm) continue;
        const Material& m = *it.material;
        ShaderKind kind = m.Shader();
        const Program& prog = I.ProgramFor(m);
        if (I.gl.Use(prog)) boundMaterial = nullptr;
        if (boundMaterial != &m) {
            I.SetMaterial(prog, m);
            boundMaterial = &m;
        }
        glUniformMatrix4fv(prog.model, 1, GL_FALSE, glm::value_ptr(it.model));
        glm::mat3 nm = glm::inverseTranspose(glm::mat3(it.model));
        glUniformMatrix3fv(prog.normalMat, 1, GL_FALSE, glm::value_ptr(nm));

        const bool transparent = Shader::IsTransparent(kind);
        const bool decal = it.kind == DrawKind::Decal;
        I.gl.PolygonOffset(decal);
        if (decal) {
            // Only where the visible surface takes decals; pulled towards the camera against z-fighting.
            I.gl.SetBlend(kind == ShaderKind::ParticleAdditive ? Blend::Additive : Blend::Alpha);
            I.gl.DepthMask(false);
            if (it.stencil == 0)
                I.gl.Stencil(GL_EQUAL, kStencilReceiver, kStencilReceiver, GL_KEEP);
            else
                I.gl.Stencil(GL_EQUAL, it.stencil, 0xFF, GL_KEEP);
            I.gl.Cull(false);
        } else if (transparent) {
            I.gl.SetBlend(kind == ShaderKind::ParticleAdditive ? Blend::Additive : Blend::Alpha);
            I.gl.DepthMask(false);
            I.gl.Stencil(GL_ALWAYS, 0, 0xFF, GL_KEEP);
            I.gl.Cull(true);
        } else {
            I.gl.SetBlend(Blend::None);
            I.gl.DepthMask(true);
            I.gl.Stencil(GL_ALWAYS, it.stencil, 0xFF, GL_REPLACE);
            I.gl.Cull(true);
        }
        I.gl.BindVao(gm->vao);
        auto [first, count] = gm->ranges[std::size_t(it.submesh)];
        if (count > 0) {
            drawPieces([&] {
                glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                               (void*)(std::size_t(first) * 4));
            });
            ++_stats.drawCalls;
            _stats.triangles += int(count / 3);
        }
    }
    if (!skyDrawn) {
        f.damage.Pieces({0, 0, _width, _height}, kSkyVertices, pieces);
        drawPieces([&] { DrawSky(f); });
    }
    if (clip.Empty() && f.frame.camera.clearWithSkybox && f.frame.lighting.skybox)
        ++_stats.drawCalls;  // the sky, kept
}

// Under an opaque cover the scene is not drawn, but the software driver compiles its shaders for
// each new program, state and texture at their first draw: a covered scene's new ones are sent
// here, a few a frame, into one pixel under the cover, so the frame the cover lifts (the loading
// screen's) does not pay for them all at once.
void GlesRenderer::WarmCoveredScene(FrameState& f) {
    auto& I = *_impl;
    // The pictures of the UI under the cover go up now, not on the frame they show.
    std::size_t uploads = 0;
    for (int k = 0; k < f.firstUIBatch && uploads < kWarmDrawsPerFrame; ++k)
        if (const Texture* t = f.frame.ui[std::size_t(k)].texture; t && !I.Uploaded(*t)) {
            I.BindTexture(t, 0);
            ++uploads;
        }
    BuildCommands(f);
    std::vector<SceneCommand> fresh;
    std::unordered_set<std::uint64_t> seen;
    for (const SceneCommand& c : f.commands) {
        if (c.particles) continue;  // their quads are not uploaded under a cover
        const DrawItem& it = *c.item;
        std::uint64_t key = MixValue(DrawKey::kSeed, &I.ProgramFor(*it.material), c.group,
                                     it.material->Shader(), it.stencil != 0);
        for (int id : {int(Material::MainTexId), int(kMaskTexId)}) {
            const Texture* t = it.material->GetTexture(id).get();
            key = MixValue(key, t ? t->Id() : 0, t ? t->Version() : 0);
        }
        // Only what was already there a frame ago: the frame that builds a scene has work enough.
        if (I.warmed.count(key) == 0 && I.warmCandidates.count(key) != 0 &&
            fresh.size() < kWarmDrawsPerFrame) {
            I.warmed.insert(key);
            fresh.push_back(c);
        }
        seen.insert(key);
    }
    I.warmCandidates = std::move(seen);
    f.commands.clear();
    if (fresh.empty()) return;

    const FrameStats counted = _stats;
    I.RenderShadowMap(f.frame, f.block);  // the lit shaders are compiled with their shadow map bound
    I.gl.Forget();
    glBindBuffer(GL_UNIFORM_BUFFER, I.frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof f.block, &f.block);
    if (SceneInItsTarget()) {
        I.EnsureSceneTarget(_width, _height);
        f.filterEdges = I.sceneFbo != 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, f.filterEdges ? I.sceneFbo : 0);
    glViewport(0, 0, _width, _height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    f.commands = std::move(fresh);
    f.damage.All(_width, _height);
    DrawScene(f);
    if (f.filterEdges) {
        I.BeginEdgeFilter(_width, _height);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_DEPTH_TEST);
        // The copy to the window too, which a driver may draw with a shader of its own.
        I.CopyToWindow({0, 0, 1, 1}, _height);
    }
    glScissor(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Nothing of this shows: the kept scene is not trusted after a covered frame, and the window's
    // pixel lies under the cover.
    f.commands.clear();
    f.filterEdges = false;
    I.keptValid = false;
    I.gl.Forget();
    _stats = counted;
}

// The scene's target through the edge filter into the kept picture (only as far as the damage
// reaches, with the filter's own reach round it), which is then copied to the window.
void GlesRenderer::FilterEdges(FrameState& f) {
    auto& I = *_impl;
    if (f.plainCopy) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, I.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, I.postFbo);
        for (auto& r : f.damage.Rects())  // the kept picture keeps its top row first
            glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, _height - r.y0, r.x1, _height - r.y1,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (!f.damage.Empty()) {
        I.BeginEdgeFilter(_width, _height);
        glEnable(GL_SCISSOR_TEST);
        for (auto& d : f.damage.Rects()) {  // the filter writes, never blends: overlaps are harmless
            const DamageRect r = d.Grown(kEdgeFilterReach, _width, _height);
            glScissor(r.x0, _height - r.y1, r.x1 - r.x0, r.y1 - r.y0);  // the kept picture: top row first
            glDrawArrays(GL_TRIANGLES, 0, 3);  // not counted: the stats count what the frame asked to draw
        }
    }
    glDisable(GL_SCISSOR_TEST);
    FindWindowDamage(f);
    if (!f.windowPartial) I.CopyToWindow({0, 0, _width, _height}, _height);
    for (auto& r : f.windowDamage.Rects()) I.CopyToWindow(r, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scene left the window's depth, where it has one, untouched; the UI expects nothing of it.
    glEnable(GL_DEPTH_TEST);
}

// Every batch from the first one seen, in order over the scene: all of the window, or where the
// window is kept, only over its damage.
void GlesRenderer::DrawUI(FrameState& f) {
    auto& I = *_impl;
    if (f.uiRanges.empty()) return;
    glDisable(GL_DEPTH_TEST);
    I.gl.Cull(false);
    I.gl.DepthMask(false);
    for (const Program* p : {&I.ui, &I.uiPlain}) {
        I.gl.Use(*p);
        glUniform2f(p->screenSize, float(_width), float(_height));
    }
    I.gl.BindVao(I.uiVao);
    if (!f.windowPartial) DrawUIBatches(f, nullptr);
    for (auto& r : f.windowDamage.Rects()) DrawUIBatches(f, &r);
    for (auto [first, count] : f.uiRanges) {  // what the frame asked to draw, once
        if (count == 0) continue;
        ++_stats.drawCalls;
        ++_stats.uiBatches;
        _stats.triangles += int(count / 3);
    }
    glEnable(GL_DEPTH_TEST);
    I.gl.DepthMask(true);
}

// The UI's batches in order, those meeting `clip` and only inside it when given.
void GlesRenderer::DrawUIBatches(FrameState& f, const DamageRect* clip) {
    auto& I = *_impl;
    bool scissor = false;
    for (std::size_t k = 0; k < f.uiRanges.size(); ++k) {
        const UIDrawBatch& b = f.frame.ui[std::size_t(f.firstUIBatch) + k];
        const auto [first, count] = f.uiRanges[k];
        if (count == 0) continue;
        std::optional<DamageRect> cut;
        if (b.scissor) cut = ScissorOf(b);
        if (clip) {
            if (!clip->Meets(f.uiRects[k])) continue;
            cut = cut ? clip->Cut(*cut) : *clip;
            if (cut->Empty()) continue;
        }
        if (cut) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(cut->x0, cut->y0, std::max(0, cut->x1 - cut->x0), std::max(0, cut->y1 - cut->y0));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        // Plain panels without any transparency need no blending (no read of what lies under).
        bool opaque = !b.texture && b.blend == UIBlendMode::Alpha;
        for (std::size_t v = 0; opaque && v < b.vertices.size(); ++v)
            opaque = b.vertices[v].color.a >= 0.999f;
        I.gl.SetBlend(opaque                             ? Blend::None
                      : b.blend == UIBlendMode::Additive ? Blend::AlphaAdditive
                                                         : Blend::Alpha);
        if (b.texture) {
            I.gl.Use(I.ui);
            I.BindTexture(b.texture, 0);
        } else {
            I.gl.Use(I.uiPlain);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, (void*)(first * 4));
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

// What of the window must be drawn again when it kept the last frame: the scene's damage as far as
// the edge filter carried it, and the old and new rectangle of every UI batch that changed, came or
// went. Batches are matched in order, as the order of two overlapping ones shows.
void GlesRenderer::FindWindowDamage(FrameState& f) {
    auto& I = *_impl;
    const auto& batches = f.frame.ui;
    std::vector<std::pair<std::uint64_t, DamageRect>> ui;
    f.uiRects.clear();
    for (std::size_t k = std::size_t(f.firstUIBatch); k < batches.size() && ui.size() < f.uiRanges.size();
         ++k) {
        const UIDrawBatch& b = batches[k];
        static_assert(sizeof(UIVertex) == 8 * sizeof(float));
        std::uint64_t key = MixValue(DrawKey::kSeed, b.texture, b.blend, b.scissor.has_value(),
                                     b.vertices.size(), b.indices.size());
        if (b.texture) key = MixValue(key, b.texture->Id(), b.texture->Version());
        if (b.scissor) key = MixValue(key, b.scissor->x, b.scissor->y, b.scissor->width, b.scissor->height);
        key = Mix(key, b.vertices.data(), b.vertices.size() * sizeof(UIVertex));
        key = Mix(key, b.indices.data(), b.indices.size() * sizeof(std::uint32_t));
        Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (auto& v : b.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        DamageRect r;
        if (lo.x <= hi.x) {  // a pixel wider for rounding; clamped first, as a float past int is undefined
            auto pixel = [](float v, int most) { return int(std::clamp(v, -2.f, float(most + 2))); };
            r = DamageRect{pixel(std::floor(lo.x) - 1, _width), pixel(std::floor(lo.y) - 1, _height),
                           pixel(std::ceil(hi.x) + 1, _width), pixel(std::ceil(hi.y) + 1, _height)}
                    .Cut({0, 0, _width, _height});
            if (b.scissor) r = r.Cut(ScissorOf(b));
        }
        f.uiRects.push_back(r);
        ui.push_back({MixValue(key, r.x0, r.y0, r.x1, r.y1), r});
    }

    f.windowPartial = _survivesPresent && I.windowValid && f.filterEdges;
    if (f.windowPartial) {
        for (auto& r : f.damage.Rects()) f.windowDamage.Add(r.Grown(kEdgeFilterReach, _width, _height));
        std::size_t at = 0;  // the kept batch the next match may start at
        for (auto& [key, r] : ui) {
            std::size_t m = at;
            while (m < I.keptUI.size() && I.keptUI[m].first != key) ++m;
            if (m == I.keptUI.size()) {
                f.windowDamage.Add(r);
                continue;
            }
            for (; at < m; ++at) f.windowDamage.Add(I.keptUI[at].second);
            ++at;
        }
        for (; at < I.keptUI.size(); ++at) f.windowDamage.Add(I.keptUI[at].second);
        f.windowDamage.Settle();
        if (f.windowDamage.Whole(_width, _height)) f.windowPartial = false;
    }
    if (!f.windowPartial) f.windowDamage = {};
    _stats.windowPixelsDrawn = _width * _height;
    if (f.windowPartial) {
        _stats.windowPixelsDrawn = 0;
        for (auto& r : f.windowDamage.Rects()) _stats.windowPixelsDrawn += int(r.Area());
    }
    I.keptUI = std::move(ui);
    I.windowValid = _survivesPresent && f.filterEdges;
}

void GlesRenderer::ReadBackBuffer(Image& out) {
    out.width = _width;
    out.height = _height;
    out.pixels.resize(std::size_t(_width) * _height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> raw(out.pixels.size());
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const std::size_t row = std::size_t(_width) * 4;
    for (int y = 0; y < _height; ++y)  // GL's first row is the bottom one
        std::memcpy(&out.pixels[std::size_t(y) * row], &raw[std::size_t(_height - 1 - y) * row], row);
}

void GlesRenderer::Present() {
    if (_frameInBackBuffer && (_keepFrames || _captureNext)) {
        ReadBackBuffer(_kept);
        _haveKept = true;
        _captureNext = false;
    }
    if (_present) _present();
    _frameInBackBuffer = _frameInBackBuffer && _survivesPresent;
    // At most one frame waits to be drawn: without the wait a rasteriser slower than the frames
    // (the software one, a loop without pacing) queues frames and their data without end.
    auto& i = *_impl;
    if (i.frameFence) {
        glClientWaitSync(i.frameFence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
        glDeleteSync(i.frameFence);
    }
    i.frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GlesRenderer::ReadPixels(Image& out) {
    if (_frameInBackBuffer) {
        ReadBackBuffer(out);
        return true;
    }
    if (_haveKept) {
        out = _kept;
        return true;
    }
    return false;
}

}  // namespace Engine
