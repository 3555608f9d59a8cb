/*
 * Collects what is active in the scene into one RenderFrame and has the renderer draw it.
 * BuildFrame takes the resolved lighting and the main camera, then walks the static lists of mesh
 * renderers, decals and particle systems. Meshes go first because each visible decal receiver gets
 * a stencil mark there, and a decal looks up the mark of the surface its ray hits. The frame holds
 * plain pointers to meshes and materials, so it must be drawn while their owners still keep them.
 * OnRender runs the whole sequence once per call.
 */
#include "render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Decal.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"

namespace Engine {
namespace {

// A unit quad in the x-z plane facing +y: the decal's own frame.
std::shared_ptr<Mesh> MakeDecalQuad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    m->normals.assign(4, {0, 1, 0});
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // This winding makes the front face +y: the first triangle's edges (1, 0, 1) and (1, 0, 0)
    // have the cross product (0, 1, 0), which agrees with the normals.
    m->SetTriangles({0, 2, 1, 0, 3, 2});
    m->RecalculateBounds();
    m->SetName("DecalQuad");
    return m;
}

// The six planes of a view-projection matrix, with normals pointing inward. glm stores columns, so
// the transpose makes t[i] the i-th row; each plane is the last row plus or minus another. The
// near plane assumes OpenGL's clip range of -w to w.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& vp) {
        Matrix4 t = glm::transpose(vp);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals, the dot product plus w is a real distance and can be compared with a
        // radius.
        for (auto& p : planes) p /= glm::length(Vector3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is
    // out, at -1 it is kept. Near a corner it can keep a sphere that is outside, which costs a
    // draw but loses nothing visible.
    bool Sphere(const Vector3& c, float r) const {
        for (auto& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r) return false;
        return true;
    }
};

int QueueOf(const Material* m) {
    return m ? m->RenderQueue() : 2000;
}

// The raycast and the marking in BuildFrame both use this test on the first material, so a surface
// a decal can hit is also one that gets a mark when in view.
bool TakesDecals(const Material* m) {
    return m && QueueOf(m) <= kDecalReceiverMaxQueue && !Shader::IsTransparent(m->Shader());
}

// Moller-Trumbore test that accepts hits from both sides. t counts in lengths of d, which need not
// be a unit vector. Edge-on and degenerate triangles have a determinant near zero and are skipped
// before the division.
bool RayTriangle(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, const Vector3& c,
                 float& t) {
    Vector3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return false;
    float inv = 1.f / det;
    Vector3 s = o - a;
    float u = glm::dot(s, p) * inv;
    if (u < 0.f || u > 1.f) return false;
    Vector3 q = glm::cross(s, e1);
    float v = glm::dot(d, q) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    t = glm::dot(e2, q) * inv;
    return t >= 0.f;
}

// Narrows the interval t0..t1 by each axis in turn. If x allows 2..5 and y allows 6..8, t0 becomes
// 6 while t1 is 5, a miss. As t0 starts at 0, an origin inside the box counts as a hit.
// maxDistance is a true distance only for a unit d.
bool RayBox(const Vector3& o, const Vector3& d, const Bounds& b, float maxDistance) {
    float t0 = 0.f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero, so it is enough to ask
        // whether it starts between them.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
            continue;
        }
        float a = (b.min[i] - o[i]) / d[i], c = (b.max[i] - o[i]) / d[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : _renderer(renderer), _decalQuad(MakeDecalQuad()) {
    Renderer::SetCurrent(&renderer);
}

RenderSystem::~RenderSystem() {
    // Another system may have made its own renderer current since; that one must stay.
    if (Renderer::Current() == &_renderer) Renderer::SetCurrent(nullptr);
}

std::optional<RenderHit> RenderSystem::RaycastReceivers(const Vector3& origin, const Vector3& direction,
                                                        float maxDistance) {
    // The direction may have any length except zero, which cannot be normalised.
    Vector3 dir = glm::normalize(direction);
    std::optional<RenderHit> best;
    for (MeshRenderer* r : MeshRenderer::AllActive()) {
        const auto& mesh = r->GetMesh();
        if (!mesh || r->SharedMaterials().empty()) continue;
        if (!TakesDecals(r->SharedMaterials()[0].get())) continue;
        if (!RayBox(origin, dir, r->WorldBounds(), maxDistance)) continue;
        const Matrix4& world = r->GetTransform().LocalToWorldMatrix();
        Matrix4 inv = glm::inverse(world);
        // The ray goes into mesh space once, so the vertices need no transforming. The w of 1
        // moves the origin with the object, while the w of 0 keeps translation out of the
        // direction.
        Vector3 lo = Vector3(inv * Vector4(origin, 1.f));
        Vector3 ld = Vector3(inv * Vector4(dir, 0.f));
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            auto& tris = mesh->GetTriangles(s);
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                const Vector3 &a = mesh->vertices[tris[i]], &b = mesh->vertices[tris[i + 1]],
                              &c = mesh->vertices[tris[i + 2]];
                float t;
                if (!RayTriangle(lo, ld, a, b, c, t)) continue;
                Vector3 wp = Vector3(world * Vector4(lo + ld * t, 1.f));
                float distance = glm::length(wp - origin);
                // The distance is measured in world space, so hits on differently scaled objects
                // compare fairly. On a tie the earlier hit stays.
                if (distance > maxDistance || (best && distance >= best->distance)) continue;
                // The inverse transpose keeps the normal perpendicular to the face under uneven
                // scale. It is the flat face normal, not one blended from the vertices.
                Vector3 n = glm::normalize(glm::mat3(glm::inverseTranspose(glm::mat3(world))) *
                                           glm::cross(b - a, c - a));
                // A triangle hit from behind would otherwise give a normal pointing away from the
                // ray's start.
                if (glm::dot(n, dir) > 0.f) n = -n;
                best = RenderHit{wp, n, distance, r};
            }
        }
    }
    return best;
}

RenderFrame RenderSystem::BuildFrame() const {
    RenderFrame frame;
    frame.lighting = RenderSettings::Resolve();
    Camera* camera = Camera::Main();
    if (!camera) {
        // Nothing looks at the world: a black screen under the UI.
        frame.camera.clearColor = Color::Black();
        frame.camera.clearWithSkybox = false;
        return frame;
    }
    camera->SetPixelSize({float(_renderer.Width()), float(_renderer.Height())});
    auto& fc = frame.camera;
    fc.view = camera->ViewMatrix();
    fc.projection = camera->ProjectionMatrix();
    fc.position = camera->GetTransform().Position();
    fc.forward = camera->GetTransform().Forward();
    fc.clearColor = camera->backgroundColor;
    fc.clearWithSkybox = camera->clearFlags == CameraClearFlags::Skybox;
    // Depth clears only the depth buffer, and Nothing clears neither.
    fc.clearColorBuffer =
        camera->clearFlags == CameraClearFlags::Skybox || camera->clearFlags == CameraClearFlags::SolidColor;
    fc.clearDepth = camera->clearFlags != CameraClearFlags::Nothing;
    if (fc.clearWithSkybox && frame.lighting.skybox)
        fc.clearColor = frame.lighting.skybox->GetColor("_HorizonColor");

    const Frustum frustum(fc.projection * fc.view);
    std::unordered_map<const MeshRenderer*, std::uint8_t> marks;
    int receivers = 0;
    for (MeshRenderer* r : MeshRenderer::AllActive()) {
        const auto& mesh = r->GetMesh();
        const auto& materials = r->SharedMaterials();
        if (!mesh || materials.empty()) continue;
        Bounds wb = r->WorldBounds();
        // The sphere around the box has half its diagonal as radius: a 2 x 2 x 1 box has a
        // diagonal of 3, so 1.5.
        if (!frustum.Sphere(wb.Center(), glm::length(wb.Size()) * 0.5f)) continue;
        const Matrix4& model = r->GetTransform().LocalToWorldMatrix();
        std::uint8_t mark = 0;
        if (TakesDecals(materials[0].get())) {
            // The number part runs from 1 to 127 and then repeats, so the 128th visible receiver
            // shares a value with the first. It is never 0, which stands for no mark.
            mark = std::uint8_t(kStencilReceiver | (receivers++ % 127 + 1));
            marks[r] = mark;
        }
        // Extra materials draw the last submesh again; submeshes without a material are not drawn.
        const int count = std::max(mesh->SubMeshCount(), int(materials.size()));
        // The second condition ends the loop at the last material. Two submeshes with three
        // materials give submesh 0, 1 and 1 again.
        for (int i = 0; i < count && i < int(materials.size()); ++i) {
            const Material* m = materials[std::size_t(i)].get();
            if (!m) continue;
            frame.items.push_back({DrawKind::Mesh, mesh.get(), std::min(i, mesh->SubMeshCount() - 1), m,
                                   model, QueueOf(m), TakesDecals(m) ? mark : std::uint8_t(0)});
        }
    }
    for (Decal* d : Decal::AllActive()) {
        if (!d->material) continue;
        const Transform& t = d->GetTransform();
        Matrix4 model = t.LocalToWorldMatrix();
        std::uint8_t target = 0;
        // With a distance of zero or less the decal stays exactly at its own transform, with
        // target 0.
        if (d->projectionDistance > 0.f) {
            // From a little above, so a decal made right on a surface still finds it.
            const float lift = std::min(0.05f, d->projectionDistance * 0.1f);
            // The ray is longer by the lift, so its far end does not move: a distance of 0.2
            // starts 0.02 above and runs 0.22. From 0.5 upward the lift stays at 0.05.
            auto hit = RaycastReceivers(t.Position() + t.Up() * lift, -t.Up(), d->projectionDistance + lift);
            // A decal that finds no surface is left out of this frame.
            if (!hit) continue;
            // The ray also hits receivers outside the view, which have no mark; target then stays
            // 0.
            if (auto m = marks.find(hit->renderer); m != marks.end()) target = m->second;
            // Keep the decal's own turn about its axis, tilted onto the surface.
            Vector3 up = hit->normal;
            Vector3 fwd = t.Forward() - up * glm::dot(t.Forward(), up);
            // When the decal's forward points along the normal, almost nothing is left after the
            // projection and normalising it would fail, so its right axis supplies the direction.
            if (glm::length(fwd) < 1e-4f) fwd = glm::cross(t.Right(), up);
            fwd = glm::normalize(fwd);
            Vector3 right = glm::cross(up, fwd);
            Vector3 s = t.LossyScale();
            model = Matrix4(Vector4(right * s.x, 0), Vector4(up * s.y, 0), Vector4(fwd * s.z, 0),
                            Vector4(hit->point, 1));
        }
        // Applied on the right, the size acts in the quad's own frame before it is turned. The
        // quad lies in x-z, so size.y stretches z.
        model = model * glm::scale(Matrix4(1.f), Vector3(d->size.x, 1.f, d->size.y));
        frame.items.push_back({DrawKind::Decal, _decalQuad.get(), 0, d->material.get(), model,
                               QueueOf(d->material.get()), target});
    }
    const Vector3 right = camera->GetTransform().Right(), up = camera->GetTransform().Up();
    for (ParticleSystem* ps : ParticleSystem::AllActive()) {
        if (ps->drawnByUI || ps->particleCount() == 0) continue;
        ParticleDraw draw;
        ps->BuildDraw(right, up, draw);
        draw.renderQueue = ps->material ? ps->material->RenderQueue() : 3000;
        frame.particles.push_back(std::move(draw));
    }
    return frame;
}

// The order matters: the renderer is made current again in case another system replaced it, and
// the UI is collected into the finished frame before that frame is drawn.
void RenderSystem::OnRender() {
    Renderer::SetCurrent(&_renderer);
    RenderFrame frame = BuildFrame();
    _renderer.CollectUI(frame);
    _renderer.Render(frame);
    _renderer.Present();
}

}  // namespace Engine
