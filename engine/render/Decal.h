#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace Engine {

class Material;

// A textured quad laid flat in its transform's x-z plane (facing its up), drawn just above the surface
// it lies on and only where a surface that takes decals shows (render queue up to
// kDecalReceiverMaxQueue). With a projection distance it is laid instead on the first such surface
// below it within that distance, following its slope, and drawn on that surface alone (an aim marker
// over a finger, a wound on the hand).
class Decal : public Component {
public:
    std::shared_ptr<Material> material;
    Vector2 size{1.f, 1.f};  // along local x and z
    float projectionDistance = 0.f;

    static const std::vector<Decal*>& AllActive() { return s_active; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Decal*> s_active;
};

}  // namespace Engine
