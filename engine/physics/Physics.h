#pragma once

#include <limits>

#include "core/Math.h"
#include "physics/ForceMode.h"
#include "physics/RaycastHit.h"

namespace Engine {

// Scene queries and the simulation step. Every call first brings the physics shapes in step with
// their transforms, so a collider moved this frame is cast against where it is now.
class Physics {
public:
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Closest hit along a ray. Colliders the ray starts inside are not reported.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Closest hit of a sphere swept along a ray; distance is how far the sphere travelled. Colliders
    // the sphere already overlaps at its start are skipped.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& value);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // One simulation step of the given length (the loop's fixed phase; tests call it directly).
    static void Simulate(float step);
    // Pushes moved transforms and changed colliders into the physics world now.
    static void SyncTransforms();
};

}  // namespace Engine
