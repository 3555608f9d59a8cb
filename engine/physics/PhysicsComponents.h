#pragma once

namespace Engine {

class ComponentRegistry;

// Makes BoxCollider, SphereCollider, CapsuleCollider and Rigidbody loadable from scene and template
// files with their designers' fields:
//   colliders: "center" [x, y, z], "isTrigger"; BoxCollider "size"; SphereCollider "radius";
//   CapsuleCollider "radius", "height", "direction" (0 = x, 1 = y, 2 = z);
//   Rigidbody "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints" (a number, a
//   name such as "FreezeRotation", or a list of names).
// Safe to call more than once.
class PhysicsComponents final {
public:
    static void Register(ComponentRegistry& registry);
    static void Register();  // into ComponentRegistry::Default()
};

}  // namespace Engine
