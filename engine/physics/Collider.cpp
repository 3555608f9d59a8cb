/*
 * Keeps a collider registered with the physics world while it is enabled, and answers questions
 * about its place in world space. The setters here do not touch Bullet: they raise a revision
 * count, which the world compares at its next sync to decide whether to rebuild the shape.
 */
#include "physics/Collider.h"

#include <cmath>

#include "core/Transform.h"
#include "physics/PhysicsWorld.h"

namespace Engine {

Collider::~Collider() {
    if (_data) PhysicsWorld::Get().Remove(*this);
}

void Collider::SetCenter(const Vector3& value) {
    _center = value;
    Changed();
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    Changed();
}

void Collider::Changed() {
    ++_revision;
}

Rigidbody* Collider::AttachedRigidbody() const {
    return PhysicsWorld::FindAttached(*this);
}

Vector3 Collider::WorldScale() const {
    return glm::abs(GetTransform().LossyScale());
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const Quaternion rotation = GetTransform().Rotation();
    const Vector3 centre = WorldCenter();
    // Rotation and centre are undone but scale is not, so distances in the shape's frame are still
    // world distances.
    const Vector3 local = glm::inverse(rotation) * (position - centre);
    return centre + rotation * ClosestPointInShape(local, WorldScale());
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}
void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}
void Collider::OnDestroy() {
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace Engine
