#include "render/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/Log.h"
#include "render/GlesShaders.h"
#include "render/GpuResources.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ParticleSystem.h"
#include "render/ShadowPass.h"
#include "render/Texture.h"

namespace Engine {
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

struct Program {
    GLuint id = 0;
    GLint model = -1, normalMat = -1, mainTexST = -1, color = -1, baseColor = -1, specColor = -1,
          emission = -1, matParams = -1, mainTex = -1, maskTex = -1, shadowMap = -1, skin = -1,
          invViewProj = -1, screenSize = -1;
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

Program Link(const char* vs, const char* fs, const std::string& defines, const std::string& name) {
    const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n" + defines;
    GLuint v = CompileShader(GL_VERTEX_SHADER, head + GlesShaders::kFrameBlock + vs, name);
    GLuint f = CompileShader(GL_FRAGMENT_SHADER, head + GlesShaders::kFrameBlock + fs, name);
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        throw std::runtime_error(fmt::format("shader '{}' does not link: {}", name, log));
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
    return p;
}

}  // namespace

struct GlesRenderer::Impl {
    Program lit, litTint, unlit, litTransparent, unlitTransparent, particle, particleAdditive, sky, ui,
        uiPlain;
    Program litReflect, litTintReflect, litTransparentReflect;  // with _Reflectivity above 0
    Program litSkin;                                            // with _Subsurface above 0
    GLuint frameUbo = 0;
    GLuint emptyVao = 0;
    GLsync frameFence = nullptr;  // the end of the frame presented last
    std::unique_ptr<ShadowPass> shadow;
    std::vector<ShadowPass::Caster> casters;

    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint32_t version = 0;
        bool broken = false;  // failed its check at this version: skipped without a new error each frame
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // first index, count
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes;

    struct GpuTexture {
        GLuint id = 0;
        std::uint32_t version = 0;
    };
    std::unordered_map<std::uint64_t, GpuTexture> textures;

    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    std::size_t quadIboCapacity = 0;  // in quads
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    std::shared_ptr<Texture> softDot;

    int uploads = 0;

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

    void BindTexture(const Texture* t, int unit) {
        if (!t) t = Texture::White().get();
        auto& g = textures[t->Id()];
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
        if (g.id == 0) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        if (g.version == t->Version()) return;
        g.version = t->Version();
        ++uploads;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool alpha = t->Format() == TextureFormat::Alpha8;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t->Width(), t->Height(), 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
        if (alpha) {  // a glyph page is white with coverage in alpha
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        const bool linear = t->Filter() == FilterMode::Bilinear;
        const bool mips = t->MipMaps() && linear;
        if (mips) glGenerateMipmap(GL_TEXTURE_2D);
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
                return reflect ? litTransparentReflect : litTransparent;
            case ShaderKind::UnlitTransparent:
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

    float reflectionIntensity = 1.f;

    // Draws the sun's shadow map (when anything moved) and fills the frame block's shadow fields.
    void RenderShadowMap(const RenderFrame& frame, FrameBlock& fb) {
        const auto& L = frame.lighting;
        fb.shadowColor = V4(L.shadowColor);
        fb.shadowParams = glm::vec4(0.f);
        if (!L.hasSun) return;
        // Opaque lit surfaces cast; decals, transparent and unlit things (flames, glows) do not.
        casters.clear();
        for (auto& it : frame.items) {
            if (it.kind != DrawKind::Mesh || !it.mesh || !it.material || it.renderQueue > 2500) continue;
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
            casters.push_back({gm->vao, first, count, it.model, world});
        }
        if (!shadow->Update(fb.viewProj, L.sunDirection, casters)) return;
        fb.shadowMatrix = shadow->Matrix();
        fb.shadowParams = glm::vec4(1.f, 0.f, 0.0015f, 0.f);  // z: depth bias against self-shadowing
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadow->Texture());
        glActiveTexture(GL_TEXTURE0);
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
    // Opaque lit surfaces receive the sun's shadow.
    i.lit = Link(kMeshVertex, kMeshFragment, "#define LIT\n#define OPAQUE\n#define SHADOW\n", "lit");
    i.litTint = Link(kMeshVertex, kMeshFragment,
                     "#define LIT\n#define OPAQUE\n#define TINT\n#define SHADOW\n", "lit_tint");
    i.litReflect = Link(kMeshVertex, kMeshFragment,
                        "#define LIT\n#define OPAQUE\n#define REFLECT\n#define SHADOW\n", "lit");
    i.litTintReflect =
        Link(kMeshVertex, kMeshFragment,
             "#define LIT\n#define OPAQUE\n#define TINT\n#define REFLECT\n#define SHADOW\n", "lit_tint");
    i.litSkin = Link(kMeshVertex, kMeshFragment,
                     "#define LIT\n#define OPAQUE\n#define SHADOW\n#define SKIN\n", "lit_skin");
    i.shadow = std::make_unique<ShadowPass>(
        [](const char* vs, const char* fs, const char* name) { return Link(vs, fs, "", name).id; });
    i.litTransparentReflect =
        Link(kMeshVertex, kMeshFragment, "#define LIT\n#define REFLECT\n", "transparent");
    i.unlit = Link(kMeshVertex, kMeshFragment, "#define OPAQUE\n", "unlit");
    i.litTransparent = Link(kMeshVertex, kMeshFragment, "#define LIT\n", "transparent");
    i.unlitTransparent = Link(kMeshVertex, kMeshFragment, "", "unlit_transparent");
    i.particle = Link(kParticleVertex, kParticleFragment, "", "particle");
    i.particleAdditive = Link(kParticleVertex, kParticleFragment, "#define ADDITIVE\n", "particle_additive");
    i.sky = Link(kSkyVertex, kSkyFragment, "", "skybox");
    i.ui = Link(kUIVertex, kUIFragment, "", "ui");
    i.uiPlain = Link(kUIVertex, kUIFragment, "#define UNTEXTURED\n", "ui_plain");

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
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    _samples = samples;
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
    for (const Program* p : {&i.lit, &i.litTint, &i.unlit, &i.litTransparent, &i.unlitTransparent,
                             &i.particle, &i.particleAdditive, &i.sky, &i.ui, &i.uiPlain, &i.litReflect,
                             &i.litTintReflect, &i.litTransparentReflect, &i.litSkin})
        glDeleteProgram(p->id);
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
    _stats = {};

    const auto& cam = frame.camera;
    const auto& L = frame.lighting;
    const Material* sky = L.skybox;

    FrameBlock fb{};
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
    I.RenderShadowMap(frame, fb);
    glBindBuffer(GL_UNIFORM_BUFFER, I.frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof fb, &fb);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, I.frameUbo);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    GLbitfield clear = 0;
    if (cam.clearColorBuffer) clear |= GL_COLOR_BUFFER_BIT;
    if (cam.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.f);
    glClearDepthf(1.f);
    glClearStencil(0);
    if (clear) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed world's front faces are clockwise on screen

    // One ordered list: opaque-sorted queues (<= 2500) front to back by material, decals after the
    // surfaces they lie on, the sky where nothing was drawn, then transparent queues back to front.
    struct Cmd {
        int group;  // 0 opaque, 1 decal, 2 transparent
        int queue;
        float depth;
        const DrawItem* item;
        const ParticleDraw* particles;
    };
    std::vector<Cmd> cmds;
    cmds.reserve(frame.items.size() + frame.particles.size());
    auto depthOf = [&](Vector3 p) { return glm::dot(p - cam.position, cam.forward); };
    for (auto& it : frame.items) {
        if (!it.mesh || !it.material || it.submesh < 0 || it.submesh >= it.mesh->SubMeshCount()) continue;
        Vector3 c = Vector3(it.model * glm::vec4(it.mesh->GetBounds().Center(), 1.f));
        int group = it.renderQueue > 2500 ? 2 : (it.kind == DrawKind::Decal ? 1 : 0);
        cmds.push_back({group, it.renderQueue, depthOf(c), &it, nullptr});
    }
    std::size_t particleQuads = 0;
    for (auto& p : frame.particles) {
        if (p.vertices.size() < 4) continue;
        particleQuads += p.vertices.size() / 4;
        cmds.push_back({p.renderQueue > 2500 ? 2 : 1, p.renderQueue, depthOf(p.center), nullptr, &p});
    }
    std::stable_sort(cmds.begin(), cmds.end(), [](const Cmd& a, const Cmd& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.group == 2) return a.depth > b.depth;
        const Material* ma = a.item ? a.item->material : nullptr;
        const Material* mb = b.item ? b.item->material : nullptr;
        if (ma && mb && ma->Shader() != mb->Shader()) return ma->Shader() < mb->Shader();
        if (ma != mb) return ma < mb;
        return a.depth < b.depth;
    });

    // Particle vertices of the whole frame go up in one buffer; each draw takes its range.
    std::vector<std::size_t> particleFirstQuad(frame.particles.size(), 0);
    if (particleQuads > 0) {
        std::vector<QuadVertex> verts;
        verts.reserve(particleQuads * 4);
        for (std::size_t k = 0; k < frame.particles.size(); ++k) {
            auto& p = frame.particles[k];
            particleFirstQuad[k] = verts.size() / 4;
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

    const Program* bound = nullptr;
    const Material* boundMaterial = nullptr;
    GLuint boundVao = 0;
    auto use = [&](const Program& p) {
        if (bound != &p) {
            glUseProgram(p.id);
            bound = &p;
            boundMaterial = nullptr;
        }
    };
    enum class Blend { None, Alpha, Additive };
    Blend blendState = Blend::Alpha;
    auto setBlend = [&](Blend b) {
        if (b == blendState) return;
        if (b == Blend::None) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (b == Blend::Alpha)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else
                glBlendFunc(GL_ONE, GL_ONE);
        }
        blendState = b;
    };
    setBlend(Blend::None);
    glEnable(GL_STENCIL_TEST);

    bool skyDrawn = false;
    auto drawSky = [&] {
        skyDrawn = true;
        if (!cam.clearWithSkybox || !sky) return;
        use(I.sky);
        glm::mat4 inv = glm::inverse(fb.viewProj);
        glUniformMatrix4fv(I.sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
        setBlend(Blend::None);
        glDepthMask(GL_FALSE);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glBindVertexArray(I.emptyVao);
        boundVao = I.emptyVao;
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_TRIANGLES, 0, 8 * 24 * 6);  // the sky grid of the vertex shader
        glEnable(GL_CULL_FACE);
        ++_stats.drawCalls;
    };

    for (auto& c : cmds) {
        if (c.group > 0 && !skyDrawn) drawSky();
        if (c.particles) {
            auto& p = *c.particles;
            std::size_t index = std::size_t(&p - frame.particles.data());
            const Material* m = p.material;
            bool additive = m && m->Shader() == ShaderKind::ParticleAdditive;
            const Program& prog = additive ? I.particleAdditive : I.particle;
            use(prog);
            Color tint = m && m->HasColor(Material::ColorId) ? m->GetColor() : Color::White();
            glUniform4f(prog.color, tint.r, tint.g, tint.b, tint.a);
            Vector2 s = m ? m->GetTextureScale(Material::MainTexId) : Vector2(1.f);
            Vector2 o = m ? m->GetTextureOffset(Material::MainTexId) : Vector2(0.f);
            glUniform4f(prog.mainTexST, s.x, s.y, o.x, o.y);
            const Texture* tex = (m && m->GetTexture()) ? m->GetTexture().get() : I.softDot.get();
            I.BindTexture(tex, 0);
            boundMaterial = nullptr;
            setBlend(additive ? Blend::Additive : Blend::Alpha);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glStencilFunc(GL_ALWAYS, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            if (boundVao != I.quadVao) {
                glBindVertexArray(I.quadVao);
                boundVao = I.quadVao;
            }
            std::size_t quads = p.vertices.size() / 4;
            glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT,
                           (void*)(particleFirstQuad[index] * 6 * sizeof(std::uint32_t)));
            glEnable(GL_CULL_FACE);
            ++_stats.drawCalls;
            _stats.triangles += int(quads * 2);
            continue;
        }
        const DrawItem& it = *c.item;
        auto* gm = I.Upload(*it.mesh);
        if (!gm) continue;
        const Material& m = *it.material;
        ShaderKind kind = m.Shader();
        const Program& prog = I.ProgramFor(m);
        use(prog);
        if (boundMaterial != &m) {
            I.SetMaterial(prog, m);
            boundMaterial = &m;
        }
        glUniformMatrix4fv(prog.model, 1, GL_FALSE, glm::value_ptr(it.model));
        glm::mat3 nm = glm::inverseTranspose(glm::mat3(it.model));
        glUniformMatrix3fv(prog.normalMat, 1, GL_FALSE, glm::value_ptr(nm));

        const bool transparent = Shader::IsTransparent(kind);
        const bool decal = it.kind == DrawKind::Decal;
        if (decal) {
            // Only where the visible surface takes decals; pulled towards the camera against z-fighting.
            setBlend(kind == ShaderKind::ParticleAdditive ? Blend::Additive : Blend::Alpha);
            glDepthMask(GL_FALSE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.f, -4.f);
            if (it.stencil == 0)
                glStencilFunc(GL_EQUAL, kStencilReceiver, kStencilReceiver);
            else
                glStencilFunc(GL_EQUAL, it.stencil, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glDisable(GL_CULL_FACE);
        } else if (transparent) {
            setBlend(kind == ShaderKind::ParticleAdditive ? Blend::Additive : Blend::Alpha);
            glDepthMask(GL_FALSE);
            glStencilFunc(GL_ALWAYS, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            setBlend(Blend::None);
            glDepthMask(GL_TRUE);
            glStencilFunc(GL_ALWAYS, it.stencil, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        }
        if (boundVao != gm->vao) {
            glBindVertexArray(gm->vao);
            boundVao = gm->vao;
        }
        auto [first, count] = gm->ranges[std::size_t(it.submesh)];
        if (count > 0) {
            glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, (void*)(std::size_t(first) * 4));
            ++_stats.drawCalls;
            _stats.triangles += int(count / 3);
        }
        if (decal) {
            glDisable(GL_POLYGON_OFFSET_FILL);
            glEnable(GL_CULL_FACE);
        }
    }
    if (!skyDrawn) drawSky();
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);

    // UI: every batch of the frame in one upload, drawn in order over the scene.
    CollectingUI.Invoke(*this);
    auto ui = TakeUI();
    if (!ui.empty()) {
        std::vector<UIVertexPacked> verts;
        std::vector<std::uint32_t> indices;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        for (auto& b : ui) {
            auto base = std::uint32_t(verts.size());
            for (auto& v : b.vertices)
                verts.push_back({{v.position.x, v.position.y},
                                 {v.uv.x, v.uv.y},
                                 {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}});
            std::size_t start = indices.size();
            if (b.indices.empty()) {
                for (std::uint32_t k = 0; k + 2 < b.vertices.size(); k += 3)
                    indices.insert(indices.end(), {base + k, base + k + 1, base + k + 2});
            } else {
                for (auto k : b.indices)
                    if (k < b.vertices.size()) indices.push_back(base + k);
                indices.resize(start + (indices.size() - start) / 3 * 3);
            }
            ranges.push_back({start, indices.size() - start});
        }
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        for (const Program* p : {&I.ui, &I.uiPlain}) {
            use(*p);
            glUniform2f(p->screenSize, float(_width), float(_height));
        }
        glBindVertexArray(I.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, I.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(UIVertexPacked)), verts.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.uiIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STREAM_DRAW);
        bool scissor = false;
        for (std::size_t k = 0; k < ui.size(); ++k) {
            auto& b = ui[k];
            if (ranges[k].second == 0) continue;
            if (b.scissor) {
                if (!scissor) glEnable(GL_SCISSOR_TEST);
                scissor = true;
                glScissor(b.scissor->x, b.scissor->y, std::max(0, b.scissor->width),
                          std::max(0, b.scissor->height));
            } else if (scissor) {
                glDisable(GL_SCISSOR_TEST);
                scissor = false;
            }
            // Plain panels without any transparency need no blending (no read of what lies under).
            bool opaque = !b.texture && b.blend == UIBlendMode::Alpha;
            for (std::size_t v = 0; opaque && v < b.vertices.size(); ++v)
                opaque = b.vertices[v].color.a >= 0.999f;
            setBlend(opaque                             ? Blend::None
                     : b.blend == UIBlendMode::Additive ? Blend::Additive
                                                        : Blend::Alpha);
            if (b.blend == UIBlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            if (b.texture) {
                use(I.ui);
                I.BindTexture(b.texture, 0);
            } else {
                use(I.uiPlain);
            }
            glDrawElements(GL_TRIANGLES, GLsizei(ranges[k].second), GL_UNSIGNED_INT,
                           (void*)(ranges[k].first * 4));
            if (b.blend == UIBlendMode::Additive) blendState = Blend::None;  // force the next set
            ++_stats.drawCalls;
            ++_stats.uiBatches;
            _stats.triangles += int(ranges[k].second / 3);
        }
        if (scissor) glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    setBlend(Blend::None);
    _stats.textureUploads = I.uploads;
    _frameInBackBuffer = true;

    if (GLenum err = glGetError(); err != GL_NO_ERROR)
        Log::Error(fmt::format("Renderer: GL error 0x{:x} in the frame", err));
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
