/*
 * Forwards each static call to the one PhysicsWorld and keeps no state of its own. Casts and
 * Simulate sync the moved transforms themselves, so SyncTransforms is only for callers that need
 * the shapes updated earlier. Both casts return false for a zero direction or a distance that is
 * not positive, as well as for a miss.
 */
#include "physics/Physics.h"

#include "physics/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().Gravity();
}
void Physics::SetGravity(const Vector3& value) {
    PhysicsWorld::Get().SetGravity(value);
}
bool Physics::QueriesHitTriggers() {
    return PhysicsWorld::Get().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Get().SetQueriesHitTriggers(value);
}
void Physics::Simulate(float step) {
    PhysicsWorld::Get().Step(step);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

}  // namespace Engine
