/*
 * Keeps a shared list of enabled lights, which each joins in OnEnable and leaves in OnDisable.
 */
#include "render/Light.h"

#include <algorithm>

#include "core/Transform.h"

namespace Engine {

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}
void Light::OnEnable() {
    s_active.push_back(this);
}
void Light::OnDisable() {
    std::erase(s_active, this);
}

}  // namespace Engine
