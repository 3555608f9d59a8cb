#include "render/Renderer.h"

#include <iterator>

#include "render/GpuResources.h"

namespace Engine {
namespace {
Renderer* g_current = nullptr;
std::uint64_t g_nextId = 0;
int g_trackers = 0;
std::vector<std::uint64_t> g_releasedTextures;
std::vector<std::uint64_t> g_releasedMeshes;
}  // namespace

std::uint64_t GpuResources::NextId() {
    return ++g_nextId;
}
void GpuResources::ReleaseTexture(std::uint64_t id) {
    if (g_trackers > 0) g_releasedTextures.push_back(id);
}
void GpuResources::ReleaseMesh(std::uint64_t id) {
    if (g_trackers > 0) g_releasedMeshes.push_back(id);
}
std::vector<std::uint64_t> GpuResources::TakeReleasedTextures() {
    return std::exchange(g_releasedTextures, {});
}
std::vector<std::uint64_t> GpuResources::TakeReleasedMeshes() {
    return std::exchange(g_releasedMeshes, {});
}
void GpuResources::SetTracking(bool enabled) {
    g_trackers += enabled ? 1 : -1;
    if (g_trackers <= 0) {
        g_trackers = 0;
        g_releasedTextures.clear();
        g_releasedMeshes.clear();
    }
}

Renderer* Renderer::Current() {
    return g_current;
}
void Renderer::SetCurrent(Renderer* renderer) {
    g_current = renderer;
}

void Renderer::SubmitUI(const std::vector<UIDrawBatch>& batches) {
    _ui.insert(_ui.end(), batches.begin(), batches.end());
}

void Renderer::SubmitUI(std::vector<UIDrawBatch>&& batches) {
    if (_ui.empty()) {
        _ui = std::move(batches);
    } else {
        _ui.insert(_ui.end(), std::make_move_iterator(batches.begin()),
                   std::make_move_iterator(batches.end()));
    }
    batches.clear();
}

std::vector<UIDrawBatch> Renderer::TakeUI() {
    return std::exchange(_ui, {});
}

void UIDrawBatch::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
    AddQuad({min, uvMin, color}, {{max.x, min.y}, {uvMax.x, uvMin.y}, color}, {max, uvMax, color},
            {{min.x, max.y}, {uvMin.x, uvMax.y}, color});
}

void UIDrawBatch::AddQuad(const UIVertex& bl, const UIVertex& br, const UIVertex& tr, const UIVertex& tl) {
    if (indices.empty() && !vertices.empty()) {
        // The batch was a plain triangle list so far: keep it drawable by indexing what is there.
        for (std::uint32_t i = 0; i < vertices.size(); ++i) indices.push_back(i);
    }
    auto base = std::uint32_t(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(br);
    vertices.push_back(tr);
    vertices.push_back(tl);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

}  // namespace Engine
