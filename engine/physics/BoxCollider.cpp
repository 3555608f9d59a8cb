#include "physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace Engine {

void BoxCollider::SetSize(const Vector3& value) {
    _size = value;
    Changed();
}

float BoxCollider::Volume() const {
    const Vector3 s = glm::abs(_size) * WorldScale();
    return s.x * s.y * s.z;
}

Vector3 BoxCollider::ClosestPointInShape(const Vector3& point, const Vector3& scale) const {
    const Vector3 half = glm::abs(_size) * scale * 0.5f;
    return glm::clamp(point, -half, half);
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    // Bullet shrinks its margin for thin boxes itself; a flat box still needs some thickness.
    const Vector3 half = glm::max(glm::abs(_size) * scale * 0.5f, Vector3(1e-4f));
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

}  // namespace Engine
