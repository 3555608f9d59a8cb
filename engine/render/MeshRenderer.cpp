/*
 * Gives a renderer private copies of its materials only once someone asks for them, computes its
 * world bounds and keeps the list of active renderers. Both setters clear _instanced, so the next
 * Materials() or GetMaterial() call copies every non-null slot anew.
 */
#include "render/MeshRenderer.h"

#include <algorithm>

#include "core/Transform.h"
#include "render/Material.h"

namespace Engine {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _instanced = false;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) _materials.resize(1);
    _materials[0] = std::move(material);
    _instanced = false;
}

void MeshRenderer::Instantiate() {
    if (_instanced) return;
    for (auto& m : _materials)
        if (m) m = std::make_shared<Material>(*m);
    _instanced = true;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::Materials() {
    Instantiate();
    return _materials;
}

Material* MeshRenderer::GetMaterial() {
    return GetMaterial(0);
}

Material* MeshRenderer::GetMaterial(int index) {
    Instantiate();
    if (index < 0 || index >= int(_materials.size())) return nullptr;
    return _materials[std::size_t(index)].get();
}

// Moves all eight corners of the mesh box into world space and boxes them again, since rotation
// changes which corners are extreme: a unit square turned 45 degrees spans about 1.41. Without a
// mesh the result is a single point, the transform's translation.
Bounds MeshRenderer::WorldBounds() const {
    const Matrix4& m = GetTransform().LocalToWorldMatrix();
    if (!_mesh) {
        Vector3 p(m[3]);
        return {p, p};
    }
    const Bounds& b = _mesh->GetBounds();
    Bounds out{Vector3(m[3]), Vector3(m[3])};
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        Vector3 w(m * glm::vec4(corner, 1.f));
        out.min = first ? w : glm::min(out.min, w);
        out.max = first ? w : glm::max(out.max, w);
        first = false;
    }
    return out;
}

void MeshRenderer::OnEnable() {
    s_active.push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(s_active, this);
}

}  // namespace Engine
