#include "render/ShadowPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/DrawKey.h"

namespace Engine {
namespace {

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0)); }
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Margin around the ground the camera sees, in world units: shadows of casters just outside the view
// still reach into it.
constexpr float kMargin = 1.5f;
constexpr float kDepthStep = 1.f;                // world units
constexpr float kDepthSlack = 4.f * kDepthStep;  // a weapon's strike and then some

using DrawKey::Mix;

}  // namespace

ShadowPass::ShadowPass(const Linker& link, int size) : _size(size) {
    _program = link(kDepthVertex, kDepthFragment, "shadow_depth");
    _lightViewProjLocation = glGetUniformLocation(_program, "uLightViewProj");
    _modelLocation = glGetUniformLocation(_program, "uModel");
    CreateTarget(_depth, _framebuffer);
    CreateTarget(_staticDepth, _staticFramebuffer);
}

void ShadowPass::CreateTarget(unsigned& texture, unsigned& framebuffer) const {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 16 bits hold the few tens of units between the sun's near and far planes finely enough.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, _size, _size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Linear filtering with comparison: every lookup is a 2 x 2 percentage-closer filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteTextures(1, &_depth);
    glDeleteFramebuffers(1, &_staticFramebuffer);
    glDeleteTextures(1, &_staticDepth);
    glDeleteProgram(_program);
}

bool ShadowPass::Update(const Matrix4& viewProj, const Vector3& sunDirection,
                        const std::vector<Caster>& casters) {
    const float len = glm::length(sunDirection);
    if (len < 1e-5f || casters.empty()) return false;
    const Vector3 dir = sunDirection / len;

    // The ground the camera sees: the view's corner rays met with the table plane (y = 0).
    const Matrix4 inv = glm::inverse(viewProj);
    std::vector<Vector3> ground;
    for (float x : {-1.f, 1.f}) {
        for (float y : {-1.f, 1.f}) {
            glm::vec4 n = inv * glm::vec4(x, y, -1.f, 1.f), f = inv * glm::vec4(x, y, 1.f, 1.f);
            Vector3 a = Vector3(n) / n.w, b = Vector3(f) / f.w;
            float t = std::abs(b.y - a.y) > 1e-5f ? a.y / (a.y - b.y) : 1.f;
            ground.push_back(glm::mix(a, b, std::clamp(t, 0.f, 1.f)));
        }
    }
    Vector3 centre(0.f);
    for (auto& p : ground) centre += p * 0.25f;
    const Vector3 up = std::abs(dir.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    const Matrix4 view = glm::lookAtLH(centre - dir, centre, up);

    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto& p : ground) {
        glm::vec3 q = Vector3(view * glm::vec4(p, 1.f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    lo -= glm::vec3(kMargin);
    hi += glm::vec3(kMargin);
    // Depth over every caster: those between the sun and the ground must all be in.
    for (auto& c : casters) {
        for (int k = 0; k < 8; ++k) {
            Vector3 p((k & 1) ? c.bounds.max.x : c.bounds.min.x, (k & 2) ? c.bounds.max.y : c.bounds.min.y,
                      (k & 4) ? c.bounds.max.z : c.bounds.min.z);
            float z = (view * glm::vec4(p, 1.f)).z;
            lo.z = std::min(lo.z, z);
            hi.z = std::max(hi.z, z);
        }
    }
    // The depth range in whole steps, kept while the casters fit in it and it is at most
    // kDepthSlack wider than they need on either side: a weapon going up to strike and down again
    // keeps the matrix, so the settled shadow and the settled scene drawn with it stay as they are.
    lo.z = std::floor(lo.z / kDepthStep) * kDepthStep;
    hi.z = std::ceil(hi.z / kDepthStep) * kDepthStep;
    if (_depthLo <= lo.z && lo.z - _depthLo <= kDepthSlack && hi.z <= _depthHi &&
        _depthHi - hi.z <= kDepthSlack) {
        lo.z = _depthLo;
        hi.z = _depthHi;
    }
    _depthLo = lo.z;
    _depthHi = hi.z;
    // Square texels over the fitted rectangle.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    const glm::vec2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    _texelWorld = extent / float(_size);
    const Matrix4 proj = glm::orthoLH_NO(mid.x - extent * 0.5f, mid.x + extent * 0.5f, mid.y - extent * 0.5f,
                                         mid.y + extent * 0.5f, lo.z - 0.5f, hi.z + 0.5f);
    const Matrix4 lightViewProj = proj * view;
    const Matrix4 toTexture =
        glm::translate(Matrix4(1.f), Vector3(0.5f)) * glm::scale(Matrix4(1.f), Vector3(0.5f));
    _matrix = toTexture * lightViewProj;

    // What has not moved for a couple of frames (the hand at rest, the props) is drawn once into a map of
    // its own; each frame that map is copied and only what moves (the weapon) is drawn over it.
    _still.resize(casters.size(), 0);
    _last.resize(casters.size());
    std::uint64_t key = Mix(DrawKey::kSeed, glm::value_ptr(lightViewProj), sizeof(Matrix4));
    std::uint64_t staticKey = key;
    _moving.clear();
    _settled.clear();
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const Caster& c = casters[i];
        const Caster& was = _last[i];
        const bool same = was.vao == c.vao && was.first == c.first && was.count == c.count;
        _still[i] = same && was.model == c.model ? std::min(_still[i] + 1, 2) : 0;
        _last[i] = c;
        std::uint64_t h =
            Mix(Mix(Mix(i, &c.vao, sizeof c.vao), &c.first, sizeof c.first), &c.count, sizeof c.count);
        h = Mix(h, glm::value_ptr(c.model), sizeof(Matrix4));
        key = Mix(key, &h, sizeof h);
        if (_still[i] >= 2) {
            staticKey = Mix(staticKey, &h, sizeof h);
            _settled.push_back(&c);
        } else {
            _moving.push_back(&c);
        }
    }
    _last.resize(casters.size());
    if (key == _lastKey) return true;
    _lastKey = key;
    ++_draws;

    glViewport(0, 0, _size, _size);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearDepthf(1.f);
    // Both faces: caps, nails and leaves are open shells. The offset keeps lit surfaces off their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    glUseProgram(_program);
    glUniformMatrix4fv(_lightViewProjLocation, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // The world is left-handed, so faces towards the sun wind clockwise in its view, as on screen;
    // a mirroring transform turns them round.
    glCullFace(GL_BACK);
    auto draw = [&](const std::vector<const Caster*>& list) {
        unsigned bound = 0;
        int culled = -1;  // 0 both faces, 1 clockwise kept, 2 anticlockwise kept
        for (const Caster* c : list) {
            if (c->count == 0) continue;
            if (c->vao != bound) {
                glBindVertexArray(c->vao);
                bound = c->vao;
            }
            const int cull = !c->closed ? 0 : glm::determinant(glm::mat3(c->model)) >= 0.f ? 1 : 2;
            if (cull != culled) {
                if (cull == 0) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                    glFrontFace(cull == 1 ? GL_CW : GL_CCW);
                }
                culled = cull;
            }
            glUniformMatrix4fv(_modelLocation, 1, GL_FALSE, glm::value_ptr(c->model));
            glDrawElements(GL_TRIANGLES, GLsizei(c->count), GL_UNSIGNED_INT,
                           (void*)(std::size_t(c->first) * 4));
        }
    };
    if (_moving.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
        draw(_settled);
        _staticKey = 0;  // the settled map is not kept up to date meanwhile
    } else {
        if (staticKey != _staticKey) {
            glBindFramebuffer(GL_FRAMEBUFFER, _staticFramebuffer);
            glClear(GL_DEPTH_BUFFER_BIT);
            draw(_settled);
            _staticKey = staticKey;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _staticFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
        glBlitFramebuffer(0, 0, _size, _size, 0, 0, _size, _size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        draw(_moving);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool ShadowPass::IsClosed(const Mesh& mesh, int submesh) {
    if (submesh < 0 || submesh >= mesh.SubMeshCount()) return false;
    const auto& tris = mesh.GetTriangles(submesh);
    if (tris.empty() || tris.size() % 3 != 0) return false;
    // Seams of normals and uvs split vertices; a closed surface is closed by where its corners are,
    // to within rounding (a lathe's last column comes round to its first through sin and cos).
    const Bounds& b = mesh.GetBounds();
    const Vector3 extent = b.max - b.min;
    const float step = std::max({extent.x, extent.y, extent.z, 1e-6f}) * 1e-5f;
    using Place = std::tuple<long, long, long, std::uint32_t>;
    std::vector<Place> places(mesh.vertices.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Vector3 q = glm::round((mesh.vertices[i] - b.min) / step);
        places[i] = {long(q.x), long(q.y), long(q.z), std::uint32_t(i)};
    }
    std::sort(places.begin(), places.end());
    std::vector<std::uint32_t> place(places.size());
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0 && std::get<0>(places[i]) == std::get<0>(places[i - 1]) &&
            std::get<1>(places[i]) == std::get<1>(places[i - 1]) &&
            std::get<2>(places[i]) == std::get<2>(places[i - 1]))
            --id;
        place[std::get<3>(places[i])] = id++;
    }
    // Each directed edge once, and its reverse once.
    std::vector<std::uint64_t> edges;
    edges.reserve(tris.size());
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        std::uint32_t p[3];
        for (int k = 0; k < 3; ++k) {
            if (tris[t + std::size_t(k)] >= place.size()) return false;
            p[k] = place[tris[t + std::size_t(k)]];
        }
        if (p[0] == p[1] || p[1] == p[2] || p[0] == p[2]) continue;  // no area, no edge
        for (int k = 0; k < 3; ++k) edges.push_back(std::uint64_t(p[k]) << 32 | p[(k + 1) % 3]);
    }
    if (edges.empty()) return false;
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return false;
    for (std::uint64_t e : edges)
        if (!std::binary_search(edges.begin(), edges.end(), e << 32 | e >> 32)) return false;
    return true;
}

}  // namespace Engine
