/*
 * Copies the frame and counts the draw calls and triangles it would have cost, starting from zero
 * on each Render, without drawing.
 */
#include "render/NullRenderer.h"

#include "render/Mesh.h"

namespace Engine {

void NullRenderer::Render(const RenderFrame& frame) {
    _last = frame;
    _lastUI = frame.ui;
    _stats = {};
    for (auto& item : frame.items) {
        if (!item.mesh || item.submesh < 0 || item.submesh >= item.mesh->SubMeshCount()) continue;
        ++_stats.drawCalls;
        _stats.triangles += int(item.mesh->GetTriangles(item.submesh).size() / 3);
    }
    for (auto& p : frame.particles) {
        if (p.vertices.empty()) continue;
        ++_stats.drawCalls;
        // Four vertices form a quad of two triangles, so 8 vertices count as 4 triangles.
        _stats.triangles += int(p.vertices.size() / 2);
    }
    _stats.uiBatches = int(_lastUI.size());
    _stats.drawCalls += _stats.uiBatches;
    ++_rendered;
}

}  // namespace Engine
