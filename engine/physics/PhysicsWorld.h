#pragma once

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "physics/ForceMode.h"
#include "physics/RaycastHit.h"

namespace Engine {

class Collider;
class Rigidbody;
struct BodyData;

// Bullet's view of one collider. A collider on a body lives as a child of the body's compound shape
// (triggers excepted: they always keep an object of their own, so they never push anything).
struct ColliderData {
    Collider* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone: static or trigger
    bool objectInWorld = false;
    BodyData* body = nullptr;  // compound it is a child of
    Rigidbody* attached = nullptr;
    unsigned builtRevision = ~0u;
    Vector3 builtScale{0.f};
    unsigned syncedVersion = ~0u;
    btTransform localInBody = btTransform::getIdentity();  // pose relative to the body's object
};

struct BodyData {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderData*> children;  // compound child order
    Vector3 comLocal{0.f};                // centre of mass in the object's unscaled frame
    unsigned syncedVersion = ~0u;
    bool compoundDirty = true;
    bool inWorld = false;
};

// The one Bullet world behind Physics, Collider and Rigidbody.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);

    void Sync();
    void Step(float dt);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers);

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& value);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { _queriesHitTriggers = value; }

    // Makes sure the body exists in Bullet with its current colliders (forces may come right after
    // AddComponent, before any sync).
    BodyData* Ensure(Rigidbody& body);
    void WakeAll();
    // The active rigid body on the collider's object or its nearest parent.
    static Rigidbody* FindAttached(const Collider& collider);

private:
    PhysicsWorld();
    void SyncCollider(ColliderData& data, std::vector<std::unique_ptr<btCollisionShape>>& retired);
    void RebuildBody(BodyData& data);
    void PlaceBody(BodyData& data, bool force);
    void ConfigureBody(BodyData& data);
    void RemoveStandalone(ColliderData& data);
    void WriteBack(BodyData& data);
    bool Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const;
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    void FillHit(RaycastHit& hit, Collider* collider, const Vector3& point, const Vector3& normal,
                 float distance) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<std::unique_ptr<ColliderData>> _colliders;
    std::vector<std::unique_ptr<BodyData>> _bodies;
    Vector3 _gravity{0.f, -9.81f, 0.f};
    bool _queriesHitTriggers = true;
};

}  // namespace Engine
