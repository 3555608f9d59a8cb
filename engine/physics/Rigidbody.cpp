/*
 * Passes forces and settings on to the Bullet body that PhysicsWorld owns for this component.
 * Setters store the value here first and then notify the world. Getters and forces go through
 * Body(), which has the world bring the Bullet body up to date before it is used. While the
 * component is not registered, the velocity getters fall back to stored values and forces are
 * dropped.
 */
#include "physics/Rigidbody.h"

#include <cmath>
#include <limits>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

namespace Engine {
namespace {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

// The check on _data leaves the world alone when the body is no longer registered by the time it
// is destroyed.
Rigidbody::~Rigidbody() {
    if (_data) PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}
void Rigidbody::OnDestroy() {
    PhysicsWorld::Get().Remove(*this);
}

// Null while unregistered, so callers must test the result. The const_cast is needed because
// Ensure may build or change the Bullet body, which means that even const getters can trigger that
// work.
BodyData* Rigidbody::Body() const {
    return _data ? PhysicsWorld::Get().Ensure(const_cast<Rigidbody&>(*this)) : nullptr;
}

void Rigidbody::SetMass(float value) {
    _mass = value;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}
void Rigidbody::SetDrag(float value) {
    _drag = value;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}
void Rigidbody::SetAngularDrag(float value) {
    _angularDrag = value;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}
void Rigidbody::SetUseGravity(bool value) {
    _useGravity = value;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}
void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}
void Rigidbody::SetConstraints(RigidbodyConstraints flags) {
    _constraints = flags;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (BodyData* b = Body()) return FromBt(b->body->getLinearVelocity());
    return _pendingVelocity;
}

Vector3 Rigidbody::AngularVelocity() const {
    if (BodyData* b = Body()) return FromBt(b->body->getAngularVelocity());
    return _pendingAngularVelocity;
}

// Bullet keeps a rigid body's origin at its centre of mass, so the body's origin is the answer.
// Unregistered, the object's position stands in for it.
Vector3 Rigidbody::WorldCenterOfMass() const {
    if (BodyData* b = Body()) return FromBt(b->body->getWorldTransform().getOrigin());
    return GetTransform().Position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyData* b = Body();
    if (!b || _isKinematic) return;
    btRigidBody& body = *b->body;
    // Bullet does not move a sleeping body, so it has to be woken for the push to show.
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so the two modes that ignore mass multiply by it first: with
            // _mass 2, an acceleration of 3 goes in as a force of 6.
            body.applyCentralForce(ToBt(force * _mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(ToBt(force * _mass));
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    BodyData* b = Body();
    if (!b || _isKinematic) return;
    btRigidBody& body = *b->body;
    body.activate(true);
    // Bullet wants the offset from the centre of mass in world axes, not a world point. With the
    // centre at (1,0,0), position (1,2,0) gives the arm (0,2,0).
    const btVector3 arm = ToBt(position) - body.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(ToBt(force), arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(ToBt(force * _mass), arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(ToBt(force * _mass), arm);
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    BodyData* b = Body();
    if (!b || _isKinematic) return;

    // The force acts on the surface point nearest the blast; inside the body, on its centre of mass.
    Vector3 at = WorldCenterOfMass();
    // Stays infinite when there are no children, which leaves the centre of mass as the point to
    // push.
    float nearest = std::numeric_limits<float>::infinity();
    for (ColliderData* child : b->children) {
        const Vector3 p = child->owner->ClosestPoint(explosionPosition);
        const float d = glm::length(p - explosionPosition);
        if (d < nearest) {
            nearest = d;
            at = p;
        }
    }
    // A distance of zero means the blast point itself came back as the closest point, which gives
    // no direction. The falloff below is then measured to the centre of mass.
    if (nearest <= 0.f) at = WorldCenterOfMass();

    const float distance = glm::length(at - explosionPosition);
    if (explosionRadius > 0.f && distance > explosionRadius) return;
    // With radius 4 and distance 1, three quarters of the force is left.
    const float falloff = explosionRadius > 0.f ? 1.f - distance / explosionRadius : 1.f;

    // Only the direction uses the lowered point. For a blast at the origin, a surface point
    // (3,0,0) and a modifier of 4, the push points along (0.6,0.8,0).
    const Vector3 lowered = explosionPosition - Vector3(0.f, upwardsModifier, 0.f);
    Vector3 direction = at - lowered;
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length returns here too.
    if (!(length > 1e-6f)) return;  // no direction to push in
    direction /= length;
    AddForceAtPosition(direction * (explosionForce * falloff), at, mode);
}

bool Rigidbody::IsSleeping() const {
    BodyData* b = Body();
    return b && !_isKinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
