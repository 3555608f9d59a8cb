/*
 * Mirrors the engine's colliders and rigid bodies into one Bullet world. Sync first updates the
 * colliders, each as a standalone static object or as a child of a body's compound shape, then
 * rebuilds the bodies marked dirty and moves the others. Step syncs, simulates, and writes the
 * poses of awake bodies back to their transforms; casts sync, then map Bullet's hits back to
 * colliders. Revisions, transform versions and compoundDirty carry changes from one call to the
 * next, so unchanged objects are not rebuilt.
 */
#include "physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Transform.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace Engine {
namespace {

// The tags go into Bullet's user index and tell ColliderOf which type the user pointer must be
// cast back to. An object must therefore get its tag and its pointer together.
constexpr int ColliderTag = 1;
constexpr int BodyTag = 2;
// Rays are finite in Bullet; this is far beyond any scene and short enough to keep float precision.
constexpr float LongestRay = 10000.f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

bool Near(const Vector3& a, const Vector3& b, float eps = 1e-6f) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}

bool Near(const btTransform& a, const btTransform& b) {
    constexpr float eps = 1e-5f;
    if (!(a.getOrigin() - b.getOrigin()).fuzzyZero() && (a.getOrigin() - b.getOrigin()).length2() > eps * eps)
        return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    // q and -q describe the same rotation, so a dot product of -1 counts as equal just like 1.
    return std::abs(std::abs(qa.dot(qb)) - 1.f) <= eps;
}

btTransform ObjectPose(const Transform& t) {
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

// The pose carries no scale, because BuildShape has already baked the scale into the shape.
btTransform ColliderPose(const Collider& c) {
    return btTransform(ToBt(c.GetTransform().Rotation()), ToBt(c.WorldCenter()));
}

bool LayerInMask(int layer, int mask) {
    // The range test comes first because shifting an int by a negative count or by 32 and more is
    // undefined. Layer 2 tests bit value 4, so a mask of ~4 rejects it.
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may unregister during static destruction at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

namespace {

// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, 4 MB
// written through at start; a table holds a few dozen bodies, and past its pool Bullet allocates.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _world->setGravity(ToBt(_gravity));
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    _gravity = value;
    _world->setGravity(ToBt(value));
    // Bullet's own setGravity passes the value on to active bodies only, so sleeping ones are
    // given it here before they are woken.
    for (auto& b : _bodies) {
        if (b->owner->UseGravity() && !b->owner->IsKinematic()) b->body->setGravity(ToBt(value));
    }
    WakeAll();
}

// Walks from the collider's own object up through its parents. A Rigidbody counts only while it is
// registered (has _data); an unregistered one is passed over and the search goes on upwards.
Rigidbody* PhysicsWorld::FindAttached(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        if (Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>(); rb && rb->_data) return rb;
    }
    return nullptr;
}

// Creates just the record. The shape and the Bullet object follow at the next Sync, which sees
// that the record has no shape yet. Adding a registered collider again does nothing.
void PhysicsWorld::Add(Collider& collider) {
    if (collider._data) return;
    auto data = std::make_unique<ColliderData>();
    data->owner = &collider;
    collider._data = data.get();
    _colliders.push_back(std::move(data));
}

// No virtual calls on the collider here: this also runs from its destructor.
void PhysicsWorld::Remove(Collider& collider) {
    ColliderData* data = collider._data;
    // Disabling, destroying and the destructor can all lead here for the same collider; the first
    // call clears _data and the later ones return.
    if (!data) return;
    if (data->body) {
        BodyData& body = *data->body;
        // The compound holds a raw pointer to the shape, which dies with the record below, so it
        // is detached first. Bullet may reorder the remaining children here; the dirty flag makes
        // the next Sync rebuild the compound, so that its indices match the children list again.
        if (body.compound) body.compound->removeChildShape(data->shape.get());
        std::erase(body.children, data);
        body.compoundDirty = true;
        data->body = nullptr;
    }
    RemoveStandalone(*data);
    collider._data = nullptr;
    std::erase_if(_colliders, [&](const auto& d) { return d.get() == data; });
    // A body asleep on top of this collider would otherwise stay hanging in the air.
    WakeAll();
}

// The new body stays out of the Bullet world until the next Sync, because inWorld is still unset
// and leads to RebuildBody. That is where it gets its real shape, inertia, settings and pose.
void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody._data) return;
    auto data = std::make_unique<BodyData>();
    data->owner = &rigidbody;
    data->compound = std::make_unique<btCompoundShape>();
    // There is no motion state: PlaceBody pushes poses in and WriteBack reads them out.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, data->compound.get());
    data->body = std::make_unique<btRigidBody>(info);
    data->body->setUserPointer(data.get());
    data->body->setUserIndex(BodyTag);
    // Remove stores the velocities in these same fields, so a dynamic body that is disabled and
    // enabled again goes on moving as before.
    data->body->setLinearVelocity(ToBt(rigidbody._pendingVelocity));
    data->body->setAngularVelocity(ToBt(rigidbody._pendingAngularVelocity));
    rigidbody._data = data.get();
    _bodies.push_back(std::move(data));
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    BodyData* data = rigidbody._data;
    if (!data) return;
    rigidbody._pendingVelocity = FromBt(data->body->getLinearVelocity());
    rigidbody._pendingAngularVelocity = FromBt(data->body->getAngularVelocity());
    if (data->inWorld) _world->removeRigidBody(data->body.get());
    // The colliders outlive the body. With body cleared, the next Sync makes them standalone or
    // hands them to another body further up.
    for (ColliderData* child : data->children) child->body = nullptr;
    // This covers triggers too: they are attached to a body without being in its children list,
    // and a stale pointer here would end up in RaycastHit.
    for (auto& c : _colliders)
        if (c->attached == &rigidbody) c->attached = nullptr;
    rigidbody._data = nullptr;
    std::erase_if(_bodies, [&](const auto& b) { return b.get() == data; });
    WakeAll();
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rigidbody) {
    // Nothing is applied at once. The next Sync rebuilds the body and ConfigureBody reads all
    // settings afresh, so several changes in a row cost one rebuild.
    if (rigidbody._data) rigidbody._data->compoundDirty = true;
}

void PhysicsWorld::WakeAll() {
    for (auto& b : _bodies)
        if (!b->owner->IsKinematic()) b->body->activate(true);
}

void PhysicsWorld::RemoveStandalone(ColliderData& data) {
    // The Bullet world keeps a raw pointer, so the object has to leave it before being destroyed.
    // With no object present the call does nothing.
    if (data.object && data.objectInWorld) _world->removeCollisionObject(data.object.get());
    data.objectInWorld = false;
    data.object.reset();
}

// Updates one collider in a fixed order: shape, owning body, then either its pose inside the body
// or its standalone object. Replaced shapes move into retired, which the caller must keep alive
// until the bodies have been rebuilt.
void PhysicsWorld::SyncCollider(ColliderData& data, std::vector<std::unique_ptr<btCollisionShape>>& retired) {
    Collider& collider = *data.owner;
    const Transform& transform = collider.GetTransform();
    Rigidbody* attached = FindAttached(collider);
    data.attached = attached;
    // A trigger never joins the compound, where it would push things like any solid part. It stays
    // a standalone object, but data.attached still names its body for hit results.
    BodyData* target = (attached && !collider.IsTrigger()) ? attached->_data : nullptr;

    const Vector3 scale = collider.WorldScale();
    // Moving or turning a collider needs no new shape; a changed scale or revision does, since
    // size and scale are built into it.
    const bool rebuild =
        !data.shape || data.builtRevision != collider._revision || !Near(scale, data.builtScale);
    if (rebuild) {
        // A compound may still point at the old shape until its body is rebuilt below.
        if (data.shape) retired.push_back(std::move(data.shape));
        data.shape = collider.BuildShape(scale);
        data.builtRevision = collider._revision;
        data.builtScale = scale;
        if (data.body) data.body->compoundDirty = true;
        // The standalone object points at the old shape. It is dropped here and made anew further
        // down if the collider still needs one.
        if (data.object) RemoveStandalone(data);
    }

    if (target != data.body) {
        if (data.body) {
            std::erase(data.body->children, &data);
            data.body->compoundDirty = true;
        }
        data.body = target;
        if (target) {
            target->children.push_back(&data);
            target->compoundDirty = true;
        }
    }

    if (target) {
        RemoveStandalone(data);
        // The collider's pose seen from its body: with the body at x = 5 and the collider at x =
        // 7, both unrotated, local x is 2. When both move together this stays the same within
        // tolerance, so carrying a body around does not rebuild it.
        btTransform local = ObjectPose(attached->GetTransform()).inverse() * ColliderPose(collider);
        if (!Near(local, data.localInBody)) {
            data.localInBody = local;
            target->compoundDirty = true;
        }
        return;
    }

    if (!data.object) {
        data.object = std::make_unique<btCollisionObject>();
        data.object->setUserPointer(&data);
        data.object->setUserIndex(ColliderTag);
        data.object->setCollisionShape(data.shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // Flags are set only when the object is created. Toggling IsTrigger still gets here,
        // because it raises the revision and the rebuild above drops the old object.
        if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        data.object->setCollisionFlags(flags);
        data.syncedVersion = ~0u;
    }
    // A change of centre alone leaves the transform version as it is, but the rebuild it causes
    // takes the object out of the world, so the second condition places it again.
    if (data.syncedVersion != transform.Version() || !data.objectInWorld) {
        data.object->setWorldTransform(ColliderPose(collider));
        if (data.objectInWorld) {
            _world->updateSingleAabb(data.object.get());
        } else {
            // The mask leaves out the static group, so two standalone colliders are never paired
            // with each other. They still meet bodies, and casts still find them.
            _world->addCollisionObject(data.object.get(), btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            data.objectInWorld = true;
        }
        data.syncedVersion = transform.Version();
        // Bodies resting on or near a collider that moved must react to its new place.
        WakeAll();
    }
}

// Applies all settings of the rigid body to Bullet. RebuildBody calls it after putting the new
// compound in place, since the inertia is computed from that, and while the body is out of the
// world.
void PhysicsWorld::ConfigureBody(BodyData& data) {
    Rigidbody& rb = *data.owner;
    btRigidBody& body = *data.body;
    const bool kinematic = rb.IsKinematic();
    // Bullet takes mass 0 as immovable, so a kinematic body gets exactly 0 and a dynamic one is
    // kept just above it.
    const float mass = kinematic ? 0.f : std::max(rb.Mass(), 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (data.compound->getNumChildShapes() > 0) {
            data.compound->calculateLocalInertia(mass, inertia);
        } else {
            // A body without colliders still needs some inertia to turn under torque. For a unit
            // cube it is mass / 6 per axis, so mass 3 gives 0.5.
            inertia = btVector3(1, 1, 1) * (mass / 6.f);  // a unit cube's
        }
    }
    body.setMassProps(mass, inertia);
    // Read after setMassProps, which itself sets or clears the static flag according to the mass;
    // flags fetched earlier would undo that.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // The forced variant is needed because the plain setter refuses to leave DISABLE_DEACTIVATION,
    // and a body switched from kinematic to dynamic could then never sleep.
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    // drag is a rate per second (v' = -drag v); Bullet's damping is the fraction lost per second.
    body.setDamping(1.f - std::exp(-std::max(0.f, rb.Drag())),
                    1.f - std::exp(-std::max(0.f, rb.AngularDrag())));
    const RigidbodyConstraints c = rb.Constraints();
    // A factor of 0 cancels motion along that world axis and 1 leaves it alone; the angular factor
    // does the same for turning.
    body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                                   HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f));
    body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                                    HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f));
    // Without this flag addRigidBody would give the body the world's gravity again when
    // RebuildBody puts it back.
    int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb.UseGravity()) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(bodyFlags);
    // Has to follow setMassProps, as Bullet turns this acceleration into a force using the current
    // mass.
    body.setGravity(rb.UseGravity() && !kinematic ? ToBt(_gravity) : btVector3(0, 0, 0));
    body.updateInertiaTensor();
}

// Builds a new compound from the children and puts the body back with fresh settings. Bullet
// treats a body's origin as its centre of mass, so the children are shifted around their
// volume-weighted centre and comLocal remembers the offset from the object's own origin.
void PhysicsWorld::RebuildBody(BodyData& data) {
    Vector3 com(0.f);
    float total = 0.f;
    for (ColliderData* child : data.children) {
        // The small floor keeps colliders of zero volume in the average, so a body made only of
        // flat ones still gets a centre.
        const float v = std::max(child->owner->Volume(), 1e-9f);
        com += FromBt(child->localInBody.getOrigin()) * v;
        total += v;
    }
    // With no children the total is 0 and the centre stays at the object's origin.
    if (total > 0.f) com /= total;

    auto compound = std::make_unique<btCompoundShape>();
    // The order must be that of data.children, because ColliderOf uses Bullet's child index to
    // look up that list.
    for (ColliderData* child : data.children) {
        btTransform local = child->localInBody;
        // Two equal volumes at x = 0 and x = 2 give a centre of 1, so they are placed at -1 and 1.
        local.setOrigin(local.getOrigin() - ToBt(com));
        compound->addChildShape(local, child->shape.get());
    }
    // Leaving and entering the world again makes Bullet work out a new bounding box and choose the
    // collision group from the flags that ConfigureBody sets.
    if (data.inWorld) {
        _world->removeRigidBody(data.body.get());
        data.inWorld = false;
    }
    // The body must point at the new compound before the next line frees the old one.
    data.body->setCollisionShape(compound.get());
    data.compound = std::move(compound);
    data.comLocal = com;
    ConfigureBody(data);
    // Forced, because the centre of mass may have shifted although the transform has not moved.
    PlaceBody(data, true);
    _world->addRigidBody(data.body.get());
    data.inWorld = true;
    data.compoundDirty = false;
}

void PhysicsWorld::PlaceBody(BodyData& data, bool force) {
    const Transform& t = data.owner->GetTransform();
    // An equal version means nobody has moved the transform since the last placement or WriteBack,
    // so the simulated pose stands.
    if (!force && t.Version() == data.syncedVersion) return;
    // Moves from the object's origin to its centre of mass: unrotated at x = 5 with comLocal x =
    // 1, the body sits at 6. WriteBack subtracts the same offset and gets 5 again.
    btTransform world = ObjectPose(t) * btTransform(btQuaternion::getIdentity(), ToBt(data.comLocal));
    btRigidBody& body = *data.body;
    body.setWorldTransform(world);
    // A kinematic body keeps its previous pose so Bullet derives the velocity it pushes with.
    if (force || !data.owner->IsKinematic()) body.setInterpolationWorldTransform(world);
    if (!data.owner->IsKinematic()) body.activate(true);
    if (data.inWorld) _world->updateSingleAabb(&body);
    data.syncedVersion = t.Version();
}

void PhysicsWorld::WriteBack(BodyData& data) {
    // A kinematic body is driven by its transform, and a sleeping one has not moved, so neither is
    // written.
    if (!data.inWorld || data.owner->IsKinematic() || !data.body->isActive()) return;
    const btTransform& world = data.body->getWorldTransform();
    const Quaternion rotation = FromBt(world.getRotation());
    const Vector3 position = FromBt(world.getOrigin()) - rotation * data.comLocal;
    Transform& t = data.owner->GetTransform();
    t.SetPositionAndRotation(position, rotation);
    // Records the version this write produced. Otherwise PlaceBody would take it for an outside
    // move and wake the body before each step, and it could never fall asleep.
    data.syncedVersion = t.Version();
}

void PhysicsWorld::Sync() {
    // Declared outside the loops so that replaced shapes live until every compound pointing at
    // them has been rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    // Colliders go first: they fill the children lists and set the dirty flags that the loop over
    // the bodies acts on.
    for (auto& c : _colliders) SyncCollider(*c, retired);
    for (auto& b : _bodies) {
        if (b->compoundDirty || !b->inWorld) {
            RebuildBody(*b);
        } else {
            PlaceBody(*b, false);
        }
    }
}

// Returns null for an unregistered body. Otherwise it syncs first, so the caller gets a Bullet
// body that is in the world with its present settings and pose.
BodyData* PhysicsWorld::Ensure(Rigidbody& rigidbody) {
    if (!rigidbody._data) return nullptr;
    Sync();
    return rigidbody._data;
}

void PhysicsWorld::Step(float dt) {
    // Rejects zero, negative and NaN steps alike.
    if (!(dt > 0.f)) return;
    Sync();
    // With 0 substeps Bullet advances by exactly dt in one step, instead of saving up time and
    // interpolating.
    _world->stepSimulation(dt, 0, dt);
    for (auto& b : _bodies) WriteBack(*b);
}

bool PhysicsWorld::Accepts(const Collider& collider, int layerMask, QueryTriggerInteraction triggers) const {
    if (!LayerInMask(collider.GetGameObject().Layer(), layerMask)) return false;
    if (collider.IsTrigger()) {
        const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                                 (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
        if (!hitTriggers) return false;
    }
    return true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == ColliderTag)
        return static_cast<ColliderData*>(object->getUserPointer())->owner;
    if (object->getUserIndex() == BodyTag) {
        auto* body = static_cast<BodyData*>(object->getUserPointer());
        // The index comes from Bullet and is checked against the list; a hit that names no child
        // resolves to no collider and is ignored by the callbacks.
        if (childIndex >= 0 && childIndex < int(body->children.size()))
            return body->children[childIndex]->owner;
    }
    return nullptr;
}

void PhysicsWorld::FillHit(RaycastHit& hit, Collider* collider, const Vector3& point, const Vector3& normal,
                           float distance) const {
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = collider;
    hit.rigidbody = collider->_data ? collider->_data->attached : nullptr;
    // A collider that belongs to a body reports the body's transform, which may be that of a
    // parent object.
    hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : &collider->GetTransform();
}

namespace {

// Keeps the nearest hit that passes accept. The fraction returned to Bullet is how far along the
// ray it goes on looking.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    std::function<bool(Collider*)> accept;
    std::function<Collider*(const btCollisionObject*, int)> resolve;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // For a compound Bullet puts the child's index into m_triangleIndex. A standalone collider
        // comes without shape info and gives -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = resolve(r.m_collisionObject, child);
        // Returning the old fraction leaves the ray at its length, so a rejected collider does not
        // hide the ones behind it.
        if (!c || !accept(c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Chooses hits as ClosestRay does and also keeps the contact point, which SphereCast falls back
// on.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    std::function<bool(Collider*)> accept;
    std::function<Collider*(const btCollisionObject*, int)> resolve;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = resolve(r.m_hitCollisionObject, child);
        if (!c || !accept(c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;  // Bullet reports this one in world space
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    // Negated comparisons turn away NaN along with zero. An infinite maxDistance passes and is cut
    // to LongestRay below.
    if (!(length > 0.f) || !(maxDistance > 0.f) || !std::isfinite(length)) return false;
    Sync();
    const Vector3 dir = direction / length;
    const float reach = std::min(maxDistance, LongestRay);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestRay cb;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cb.resolve = [this](const btCollisionObject* o, int i) { return ColliderOf(o, i); };
    // Like a game engine's ray, one that starts inside a collider does not report it.
    cb.accept = [&](Collider* c) {
        if (!Accepts(*c, layerMask, triggers)) return false;
        // ClosestPoint returns the origin itself when it lies inside, so the distance is then
        // about 0. An origin on the surface, within 1e-5, counts as inside too.
        return glm::length(c->ClosestPoint(origin) - origin) > 1e-5f;
    };
    _world->rayTest(from, to, cb);
    if (!cb.collider) return false;
    // The hit fraction refers to the shortened ray: 0.25 of a reach of 40 is a distance of 10.
    const float distance = cb.m_closestHitFraction * reach;
    btVector3 n = cb.normal;
    // A zero normal cannot be normalised and is passed on as zero.
    if (n.length2() > 0) n.normalize();
    FillHit(hit, cb.collider, origin + dir * distance, FromBt(n), distance);
    return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // A radius of zero, a negative one or NaN is treated as a thin ray.
    if (!(radius > 0.f)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    const float length = glm::length(direction);
    if (!(length > 0.f) || !(maxDistance > 0.f) || !std::isfinite(length)) return false;
    Sync();
    const Vector3 dir = direction / length;
    const float reach = std::min(maxDistance, LongestRay);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    ClosestSweep cb;
    cb.resolve = [this](const btCollisionObject* o, int i) { return ColliderOf(o, i); };
    // Colliders the sphere overlaps where it starts are skipped, as game engines do.
    cb.accept = [&](Collider* c) {
        if (!Accepts(*c, layerMask, triggers)) return false;
        // With radius 0.5, a collider 0.4 from the origin is skipped and one 0.6 away is kept;
        // touching at exactly the radius is skipped as well.
        return glm::length(c->ClosestPoint(origin) - origin) > radius;
    };
    _world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.collider) return false;
    const float distance = cb.m_closestHitFraction * reach;
    // Bullet's contact point drifts on edges; the shape's own nearest point to the sphere is exact.
    const Vector3 centre = origin + dir * distance;
    Vector3 point = cb.collider->ClosestPoint(centre);
    Vector3 normal = centre - point;
    // At first contact the centre lies about one radius from the collider. If it is less than half
    // of that, the centre has ended up in or too near the shape for a reliable direction, so
    // Bullet's own point and normal are used, or the reversed cast direction if that normal is
    // zero.
    if (glm::length(normal) > radius * 0.5f) {
        normal = glm::normalize(normal);
    } else {
        point = FromBt(cb.point);
        btVector3 n = cb.normal;
        normal = n.length2() > 0 ? FromBt(n.normalized()) : -dir;
    }
    FillHit(hit, cb.collider, point, normal, distance);
    return true;
}

}  // namespace Engine
