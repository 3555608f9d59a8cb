#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Math.h"

class btCollisionShape;

namespace Engine {

class Rigidbody;
struct ColliderData;

// Base of the box, sphere and capsule colliders. Without a rigid body on its object or a parent the
// collider is static; it follows its transform (position, rotation and scale) before every cast and
// every fixed step.
class Collider : public Component {
public:
    ~Collider() override;

    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& value);
    // Triggers take part in casts (see Physics::QueriesHitTriggers) but never push bodies.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);

    // The rigid body on this object or the nearest parent, when there is an active one.
    Rigidbody* AttachedRigidbody() const;

    // The point of the collider nearest to a world position; the position itself when it is inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    // The shape's centre in world space.
    Vector3 WorldCenter() const;
    // The volume of the scaled shape (weights the centre of mass of a body with several colliders).
    virtual float Volume() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Changed();

    // The absolute world scale the shape is built with.
    Vector3 WorldScale() const;
    // Closest point in the shape's frame (origin at the centre, unrotated, scale applied).
    virtual Vector3 ClosestPointInShape(const Vector3& point, const Vector3& scale) const = 0;
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;

private:
    friend class PhysicsWorld;

    Vector3 _center{0.f};
    bool _isTrigger = false;
    unsigned _revision = 0;
    ColliderData* _data = nullptr;  // owned by the physics world while registered
};

}  // namespace Engine
