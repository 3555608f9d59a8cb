/*
 * Keeps the state shared by the render backends: ids for GPU resources, lists of released ones,
 * the current renderer and the queue of UI batches. Released ids gather in file-level lists while
 * at least one tracker is on, until a Take call empties them. UI batches pass from SubmitUI
 * through the pending queue into a frame when CollectUI runs. LastCoveringBatch then searches such
 * batches for a quad that hides all before it, recognising the index pattern that AddQuad writes.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <iterator>

#include "render/GpuResources.h"
#include "render/Texture.h"

namespace Engine {
namespace {
Renderer* g_current = nullptr;
std::uint64_t g_nextId = 0;
int g_trackers = 0;
std::vector<std::uint64_t> g_releasedTextures;
std::vector<std::uint64_t> g_releasedMeshes;
}  // namespace

std::uint64_t GpuResources::NextId() {
    // Incremented before use, so the first id is 1 and 0 can stand for no resource.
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
    // Trackers are counted: with two on, turning one off leaves 1 and keeps the lists; the last
    // one off clears them, since nobody would take those ids.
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
    // Moving the elements out leaves hollow batches behind, so the caller's vector is emptied on
    // both paths.
    batches.clear();
}

std::vector<UIDrawBatch> Renderer::TakeUI() {
    return std::exchange(_ui, {});
}

void Renderer::CollectUI(RenderFrame& frame) {
    // Must come before TakeUI: what the handlers submit here still joins this frame.
    CollectingUI.Invoke(*this);
    if (frame.ui.empty()) {
        frame.ui = TakeUI();
    } else {
        auto ui = TakeUI();
        frame.ui.insert(frame.ui.end(), std::make_move_iterator(ui.begin()),
                        std::make_move_iterator(ui.end()));
    }
}

namespace {

// One quad of AddQuad's pattern at index group q, opaque and covering the screen.
bool QuadCovers(const UIDrawBatch& b, std::size_t q, int width, int height) {
    const std::uint32_t* k = &b.indices[q * 6];
    const std::uint32_t base = k[0];
    const std::uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    // Widened before adding, so a base near the 32-bit limit cannot wrap round and pass the bounds
    // test.
    if (!std::equal(k, k + 6, pattern) || std::size_t(base) + 4 > b.vertices.size()) return false;
    const UIVertex* v = &b.vertices[base];
    Vector2 lo = v[0].position, hi = v[0].position;
    for (int i = 0; i < 4; ++i) {
        if (v[i].color.a < 1.f) return false;
        lo = glm::min(lo, v[i].position);
        hi = glm::max(hi, v[i].position);
    }
    // Axis-aligned: every corner sits on the box's edges in both directions.
    for (int i = 0; i < 4; ++i)
        if ((v[i].position.x != lo.x && v[i].position.x != hi.x) ||
            (v[i].position.y != lo.y && v[i].position.y != hi.y))
            return false;
    // A quad squashed to a line passes the edge test, but its corners 0 and 2 then share an x or
    // y.
    if (v[0].position.x == v[2].position.x || v[0].position.y == v[2].position.y) return false;
    return lo.x <= 0.f && lo.y <= 0.f && hi.x >= float(width) && hi.y >= float(height);
}

}  // namespace

int LastCoveringBatch(const std::vector<UIDrawBatch>& batches, int width, int height) {
    for (int i = int(batches.size()) - 1; i >= 0; --i) {
        const UIDrawBatch& b = batches[std::size_t(i)];
        if (b.blend != UIBlendMode::Alpha) continue;
        // A scissor that trims even one column leaves part of the screen uncovered.
        if (b.scissor && (b.scissor->x > 0 || b.scissor->y > 0 || b.scissor->x + b.scissor->width < width ||
                          b.scissor->y + b.scissor->height < height))
            continue;
        // The picture's opacity last: a released one is read back from its file to tell.
        for (std::size_t q = 0; q + 1 <= b.indices.size() / 6; ++q)
            if (QuadCovers(b, q, width, height)) {
                // The batch's quads share this texture, so the rest are skipped and the search
                // goes on with the batch before.
                if (b.texture && !b.texture->Opaque()) break;
                return i;
            }
    }
    return -1;
}

void UIDrawBatch::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
    AddQuad({min, uvMin, color}, {{max.x, min.y}, {uvMax.x, uvMin.y}, color}, {max, uvMax, color},
            {{min.x, max.y}, {uvMin.x, uvMax.y}, color});
}

void UIDrawBatch::AddQuad(const UIVertex& bl, const UIVertex& br, const UIVertex& tr, const UIVertex& tl) {
    // Three plain vertices become indices 0, 1, 2, and the new quad adds 3, 4, 5, 3, 5, 6.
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
