/*
 * Models a capsule by radius, full height with caps, and axis. Volume, closest point and Bullet
 * shape all take their dimensions from Scaled, so they agree under any object scale.
 */
#include "physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

void CapsuleCollider::SetRadius(float value) {
    _radius = value;
    Changed();
}

void CapsuleCollider::SetHeight(float value) {
    _height = value;
    Changed();
}

void CapsuleCollider::SetDirection(int axis) {
    // Checked before storing, because _direction later indexes vectors.
    if (axis < 0 || axis > 2)
        throw std::out_of_range("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), not " +
                                std::to_string(axis));
    _direction = axis;
    Changed();
}

// The radius follows the larger scale across the axis. Radius 0.5 and height 2 along y, scaled by
// (1, 2, 1), give radius 0.5, half height 2 and halfSegment 1.5. A height below the diameter gives
// halfSegment 0, a sphere.
void CapsuleCollider::Scaled(const Vector3& scale, float& radius, float& halfSegment) const {
    const int a = _direction;
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    radius = std::abs(_radius) * across;
    const float halfHeight = std::abs(_height) * scale[a] * 0.5f;
    halfSegment = std::max(0.f, halfHeight - radius);
}

float CapsuleCollider::Volume() const {
    float r, h;
    Scaled(WorldScale(), r, h);
    // A cylinder between the cap centres plus one sphere made of the two caps.
    return Math::Pi * r * r * (2.f * h) + 4.f / 3.f * Math::Pi * r * r * r;
}

Vector3 CapsuleCollider::ClosestPointInShape(const Vector3& point, const Vector3& scale) const {
    float r, h;
    Scaled(scale, r, h);
    Vector3 onAxis(0.f);
    onAxis[_direction] = std::clamp(point[_direction], -h, h);
    const Vector3 away = point - onAxis;
    const float d = glm::length(away);
    // Points inside come back unchanged; beyond that d exceeds r, so the division never meets
    // zero.
    return d <= r ? point : onAxis + away * (r / d);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    float r, h;
    Scaled(scale, r, h);
    r = std::max(r, 1e-4f);
    // Bullet's capsule height runs between the cap centres, hence 2h without the caps.
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, 2.f * h);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, 2.f * h);
        default:
            return std::make_unique<btCapsuleShape>(r, 2.f * h);
    }
}

}  // namespace Engine
