#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "render/Mesh.h"

namespace Engine {

class Material;

// Draws a mesh with one material per submesh. The shared materials are assets that many renderers may
// use; the first GetMaterial() / Materials() call gives this renderer its own copies (instances), and
// from then on SharedMaterials() returns those instances too, so changes stay on this object.
// A disabled renderer (or one on an inactive object) draws nothing.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Per-renderer instances, made on first use.
    const std::vector<std::shared_ptr<Material>>& Materials();
    Material* GetMaterial();
    // Instance of the material at index, or null when there is none.
    Material* GetMaterial(int index);
    bool HasInstances() const { return _instanced; }

    // World-space bounds of the mesh under the current transform.
    Bounds WorldBounds() const;

    // Every renderer that is enabled on an active object, in the order they became so.
    static const std::vector<MeshRenderer*>& AllActive() { return s_active; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Instantiate();

    std::shared_ptr<Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _instanced = false;
    static inline std::vector<MeshRenderer*> s_active;
};

}  // namespace Engine
