/*
 * Sizes a sphere by its radius and the largest axis of the scale, and uses that one result for
 * volume, closest point and Bullet shape.
 */
#include "physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float value) {
    _radius = value;
    Changed();
}

// Radius 0.5 at scale (1,2,3) gives 1.5.
float SphereCollider::ScaledRadius(const Vector3& scale) const {
    return std::abs(_radius) * std::max({scale.x, scale.y, scale.z});
}

float SphereCollider::Volume() const {
    const float r = ScaledRadius(WorldScale());
    return 4.f / 3.f * Math::Pi * r * r * r;
}

// Points inside come back unchanged, which AddExplosionForce sees as distance zero.
Vector3 SphereCollider::ClosestPointInShape(const Vector3& point, const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    const float d = glm::length(point);
    return d <= r ? point : point * (r / d);
}

// The lower bound keeps a zero radius from making an empty shape.
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(scale), 1e-4f));
}

}  // namespace Engine
