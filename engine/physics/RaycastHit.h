#pragma once

#include "core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast met. transform is the rigid body's when the collider belongs to one,
// else the collider's own: that is the object a strike lands on.
struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

}  // namespace Engine
