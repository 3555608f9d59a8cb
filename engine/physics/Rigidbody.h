#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "physics/ForceMode.h"

namespace Engine {

struct BodyData;

// Axes a body may not move or turn along (flags, combinable).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (int(set) & int(flag)) != 0;
}

// A simulated body built from the colliders on its object and its children (those without a rigid
// body of their own). Dynamic bodies write their pose back to the transform after each fixed step;
// kinematic bodies follow their transform. Its centre of mass is the volume-weighted centre of its
// colliders (the object's origin when it has none).
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float value);
    float Drag() const { return _drag; }
    void SetDrag(float value);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints flags);

    Vector3 Velocity() const;
    // Radians per second, world axes.
    Vector3 AngularVelocity() const;
    Vector3 WorldCenterOfMass() const;

    // No effect on kinematic bodies or while the component is not active.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // An explosion as a sphere of the given radius: the body is pushed from the explosion point towards
    // the point of its colliders nearest to it (its centre of mass when the explosion is inside it or it
    // has no collider), at that point, with a strength falling linearly from full at the centre to zero
    // at the radius. For the direction only, the explosion point is lowered by upwardsModifier, which
    // throws things up. Bodies beyond the radius get nothing; a radius of 0 means everywhere, at full.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    BodyData* Body() const;

    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _pendingVelocity{0.f};
    Vector3 _pendingAngularVelocity{0.f};
    BodyData* _data = nullptr;  // owned by the physics world while registered
};

}  // namespace Engine
