#pragma once

#include <memory>
#include <optional>

#include "core/IEngineSystem.h"
#include "core/Math.h"
#include "render/Renderer.h"

namespace Engine {

class Mesh;
class MeshRenderer;

struct RenderHit {
    Vector3 point{0.f};
    Vector3 normal{0, 1, 0};
    float distance = 0.f;
    MeshRenderer* renderer = nullptr;
};

// The loop's render phase: gathers the main camera, the sun and render settings, every active mesh
// renderer, decal and particle system, hands the frame to the renderer (which then draws the UI) and
// presents it.
class RenderSystem final : public IEngineSystem {
public:
    static constexpr int Order = 5000;

    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem() override;

    Renderer& GetRenderer() const { return _renderer; }
    void OnRender() override;

    // The frame as it would be drawn now (also what OnRender submits).
    RenderFrame BuildFrame() const;

    // First triangle of a decal-receiving renderer along the ray, on the CPU (decal projection).
    static std::optional<RenderHit> RaycastReceivers(const Vector3& origin, const Vector3& direction,
                                                     float maxDistance);

private:
    Renderer& _renderer;
    std::shared_ptr<Mesh> _decalQuad;
};

}  // namespace Engine
