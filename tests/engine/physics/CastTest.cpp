/*
 * Checks rays, sphere casts and closest points against boxes, spheres and capsules whose surfaces
 * can be worked out by hand. The fixture places objects in its scene and each test then queries
 * the physics through static calls. No test steps the simulation, so a change to a transform,
 * size, layer or switch has to be seen by the very next query. Hits are compared by collider,
 * body, transform, point, normal or distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

using namespace Engine;

namespace {

// Slack for positions and distances; normals and sphere casts are given wider bounds where they
// are compared.
constexpr float Eps = 2e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = Eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The members are public because the shape builders reach them through a PhysicsCastTest
// reference, and a derived test class may not use protected members of its base that way.
class PhysicsCastTest : public ::testing::Test {
public:
    // Angles are in degrees. The scale needs its own default of 1, since an empty Vector3 would
    // flatten the object to nothing. The transform is complete before a caller adds a collider.
    GameObject& Object(const char* name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3(1.f)) {
        GameObject& o = scene.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        o.GetTransform().SetLocalScale(scale);
        return o;
    }
    BoxCollider& Box(const char* name, Vector3 position, Vector3 size, Vector3 euler = {}) {
        auto& box = Object(name, position, euler).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    Scene scene;
    const Vector3 down{0.f, -1.f, 0.f};
};

// One shape with the ray that meets it and the hit expected in world space.
struct RayCase {
    const char* name;
    // Run inside the loop, so each shape exists only for its own case. The returned reference is
    // owned by the fixture's scene and ends with scene.Clear().
    std::function<Collider&(PhysicsCastTest&)> build;
    Vector3 origin;
    Vector3 direction;
    Vector3 point;
    Vector3 normal;
};

// Each case builds one collider, casts one ray at it and compares the whole hit. The expected
// distance is derived from the expected point, so a case needs no separate number for it.
TEST_F(PhysicsCastTest, RayMeetsEachShapeAtItsSurface) {
    const RayCase cases[] = {
        {"box",
         [](auto& t) -> Collider& {
             return t.Box("b", {0, 0, 0}, {2, 1, 2});
         },
         {0.3f, 5, 0.2f},
         {0, -1, 0},
         {0.3f, 0.5f, 0.2f},
         {0, 1, 0}},
        {"box centre offset",
         [](auto& t) -> Collider& {
             // The offset is added to the object's position: 0 + 1 + half the height of 0.5 puts
             // the top at 1.5.
             auto& b = t.Box("b", {1, 0, 0}, {1, 1, 1});
             b.SetCenter({0, 1, 0});
             return b;
         },
         {1, 5, 0},
         {0, -1, 0},
         {1, 1.5f, 0},
         {0, 1, 0}},
        {"box turned 45 about y, from the side",
         [](auto& t) -> Collider& {
             // Seen from above the box is a diamond with corners 1.4142 from the centre. At z =
             // 0.3 its side is at x = -(1.4142 - 0.3) = -1.1142. Aiming off the middle keeps the
             // ray away from the corner, where the normal would be ambiguous.
             return t.Box("b", {0, 0, 0}, {2, 2, 2}, {0, 45, 0});
         },
         {-5, 0, 0.3f},
         {1, 0, 0},
         {-1.1142f, 0, 0.3f},
         {-0.7071f, 0, 0.7071f}},
        {"box scaled by its transform",
         [](auto& t) -> Collider& {
             // The word template is needed because t is an auto parameter, so its type is not
             // known when the lambda is parsed. The box keeps its default size of 1, and a y scale
             // of 3 puts the top at 1.5.
             auto& b = t.Object("b", {0, 0, 0}, {}, {1, 3, 1}).template AddComponent<BoxCollider>();
             return b;
         },
         {0, 5, 0},
         {0, -1, 0},
         {0, 1.5f, 0},
         {0, 1, 0}},
        {"sphere",
         [](auto& t) -> Collider& {
             auto& s = t.Object("s", {0, 1, 0}).template AddComponent<SphereCollider>();
             s.SetRadius(0.5f);
             return s;
         },
         {0, 5, 0},
         {0, -1, 0},
         {0, 1.5f, 0},
         {0, 1, 0}},
        {"sphere scaled by its largest axis",
         [](auto& t) -> Collider& {
             // A sphere stays round, so one factor has to be chosen: 0.5 times the largest scale,
             // 4, gives 2. The scale along the ray's own axis would give 1.
             return t.Object("s", {0, 0, 0}, {}, {1, 2, 4}).template AddComponent<SphereCollider>();
         },
         {0, 5, 0},
         {0, -1, 0},
         {0, 2, 0},
         {0, 1, 0}},
        {"capsule along x, struck on its side",
         [](auto& t) -> Collider& {
             // The height includes both caps, so the straight part reaches 1.5 - 0.35 = 1.15 along
             // x. The ray at x = 1 therefore meets the side, at the radius.
             auto& c = t.Object("c", {0, 0, 0}).template AddComponent<CapsuleCollider>();
             c.SetDirection(0);
             c.SetHeight(3.f);
             c.SetRadius(0.35f);
             return c;
         },
         {1.0f, 5, 0},
         {0, -1, 0},
         {1.0f, 0.35f, 0},
         {0, 1, 0}},
        {"capsule along x, struck on its cap",
         [](auto& t) -> Collider& {
             // The tip of the cap is at half the height, 1.5, and not at half the height plus the
             // radius.
             auto& c = t.Object("c", {0, 0, 0}).template AddComponent<CapsuleCollider>();
             c.SetDirection(0);
             c.SetHeight(3.f);
             c.SetRadius(0.35f);
             return c;
         },
         {5, 0, 0},
         {-1, 0, 0},
         {1.5f, 0, 0},
         {1, 0, 0}},
        {"capsule along z, stretched by scale",
         [](auto& t) -> Collider& {
             // The scale along the capsule's axis stretches its height: 2 * 2 / 2 puts the tip 2
             // from the centre.
             auto& c = t.Object("c", {0, 0, 0}, {}, {1, 1, 2}).template AddComponent<CapsuleCollider>();
             c.SetDirection(2);
             c.SetHeight(2.f);
             c.SetRadius(0.5f);
             return c;
         },
         {0, 0, -5},
         {0, 0, 1},
         {0, 0, -2},
         {0, 0, -1}},
        {"capsule along y turned onto its side",
         [](auto& t) -> Collider& {
             // No direction is set, so the capsule runs along its own y, which the 90 degrees
             // about z lay along x. Its straight part reaches 1.5, so the ray at 1.4 still meets
             // the side.
             auto& c = t.Object("c", {0, 0, 0}, {0, 0, 90}).template AddComponent<CapsuleCollider>();
             c.SetHeight(4.f);
             c.SetRadius(0.5f);
             return c;
         },
         {1.4f, 5, 0},
         {0, -1, 0},
         {1.4f, 0.5f, 0},
         {0, 1, 0}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& target = c.build(*this);
        RaycastHit hit;
        // A miss ends the whole test, because the checks below would read a hit that was not
        // filled in for this case.
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 100.f));
        EXPECT_EQ(hit.collider, &target);
        EXPECT_EQ(hit.transform, &target.GetTransform());
        EXPECT_EQ(hit.rigidbody, nullptr);
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal, 1e-2f);
        EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), Eps);
        // The shapes share much the same place, so one left behind could stop the next case's ray.
        scene.Clear();
    }
}

// The upper box spans y 1.5 to 2.5 and hides the lower one, whose top is at 0.5. Moving the upper
// box to the ignored layer takes it out of the default mask, and the ray then reaches the lower
// one.
TEST_F(PhysicsCastTest, RayReportsTheClosestColliderOnTheDefaultLayers) {
    auto& low = Box("low", {0, 0, 0}, {4, 1, 4});
    auto& high = Box("high", {0, 2, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &high);

    high.GetGameObject().SetLayer(Physics::IgnoreRaycastLayer);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &low);
    // An explicit mask can still reach it.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down, hit, 100.f, 1 << Physics::IgnoreRaycastLayer));
    EXPECT_EQ(hit.collider, &high);

    // The upper box is still on the ignored layer, and the lower one is 9.5 away, just out of
    // reach.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, down, hit, 9.0f)) << "beyond the maximum distance";
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, down, hit, 100.f)) << "beside everything";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3(0.f), hit, 100.f)) << "no direction";
    // The distance is in world units, not in multiples of the direction: a direction of length 7
    // still gives 9.5.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down * 7.f, hit)) << "direction length and infinity";
    EXPECT_NEAR(hit.distance, 9.5f, Eps);
}

// The ray starts at y = 0.5 within a box reaching from -1 to 1. That box must not be reported, not
// even where the ray leaves it, so the floor's top at -4.5 is the first hit.
TEST_F(PhysicsCastTest, RayStartingInsideAColliderSkipsIt) {
    auto& outer = Box("outer", {0, 0, 0}, {2, 2, 2});
    auto& floor = Box("floor", {0, -5, 0}, {4, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_NEAR(hit.point.y, -4.5f, Eps);
    (void)outer;
}

TEST_F(PhysicsCastTest, CollidersFollowTheirTransformsAndSwitches) {
    auto& box = Box("box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down, hit, 100.f));

    // Both the old and the new place are tried: a stale shape would still be hit at x = 0.
    box.GetTransform().SetPosition({5, 1, 0});
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, down, hit, 100.f));
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, down, hit, 100.f));
    EXPECT_NEAR(hit.point.y, 1.5f, Eps);

    box.SetSize({1, 3, 1});
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, down, hit, 100.f));
    EXPECT_NEAR(hit.point.y, 2.5f, Eps);

    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, down, hit, 100.f));
    // Enabled again first, so that the last miss can only come from the inactive object.
    box.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({5, 10, 0}, down, hit, 100.f));
    box.GetGameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, down, hit, 100.f));
}

// The trigger floats above the floor, from 2.5 to 3.5, so it is the nearer hit by default and is
// passed through only when the query asks for that.
TEST_F(PhysicsCastTest, TriggersAreHitUnlessQueriesSkipThem) {
    auto& floor = Box("floor", {0, 0, 0}, {4, 1, 4});
    auto& zone = Box("zone", {0, 3, 0}, {1, 1, 1});
    zone.SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &zone);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down, hit, 100.f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &floor);
}

// Without a body a hit names the collider's own transform. With one it names the body's, even when
// the collider struck sits on a child, so callers that need the child must use hit.collider.
TEST_F(PhysicsCastTest, HitsOnABodyReportTheBodyAndItsObject) {
    GameObject& piece = Object("piece", {0, 0, 0});
    GameObject& part = Object("part", {2, 0, 0});
    part.GetTransform().SetParent(&piece.GetTransform());
    auto& own = piece.AddComponent<BoxCollider>();
    auto& child = part.AddComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &child);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &part.GetTransform());

    // A body added at run time takes both colliders over.
    auto& body = piece.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    EXPECT_EQ(child.AttachedRigidbody(), &body);
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &child);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &piece.GetTransform());
    EXPECT_NEAR(hit.point.y, 0.5f, Eps);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &own);
    EXPECT_EQ(hit.rigidbody, &body);

    // Destroy only queues the body; it is gone once the queue is processed. The objects and
    // colliders stay, and hits name the child's transform again.
    scene.Destroy(&body);
    scene.ProcessDestroyQueue();
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, down, hit, 100.f));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, &part.GetTransform());
}

TEST_F(PhysicsCastTest, SphereCastReportsContactAndTravel) {
    auto& box = Box("box", {0, 0, 0}, {2, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.2f, 10, 0}, 0.35f, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &box);
    ExpectNear(hit.point, {0.2f, 0.5f, 0}, 5e-3f);
    // The distance is how far the sphere's centre travels, so its radius comes off as well: 9.15.
    // The hit point is on the box, not at the centre.
    EXPECT_NEAR(hit.distance, 10.f - 0.5f - 0.35f, 5e-3f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-2f);

    // Past the edge the ray misses but the sphere's rim still touches.
    EXPECT_FALSE(Physics::Raycast({1.2f, 10, 0}, down, hit, 100.f));
    // The box ends at x = 1 and the sphere reaches down to x = 0.85, so it catches the top edge.
    ASSERT_TRUE(Physics::SphereCast({1.2f, 10, 0}, 0.35f, down, hit, 100.f));
    EXPECT_NEAR(hit.point.x, 1.f, 5e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 5e-3f);
    EXPECT_FALSE(Physics::SphereCast({1.2f, 10, 0}, 0.35f, down, hit, 5.f)) << "too short to reach";
}

// The finger's top is at 0.2 + 0.35 = 0.55 and the sphere starts with its underside at 0.45. Its
// centre is outside the finger, so testing the start point alone would not find the overlap.
TEST_F(PhysicsCastTest, SphereCastSkipsCollidersItStartsIn) {
    auto& floor = Box("floor", {0, -3, 0}, {4, 1, 4});
    auto& capsule = Object("finger", {0, 0.2f, 0}).AddComponent<CapsuleCollider>();
    capsule.SetDirection(0);
    capsule.SetHeight(3.f);
    capsule.SetRadius(0.35f);
    RaycastHit hit;
    // The sphere at its start overlaps the finger only through its radius.
    ASSERT_TRUE(Physics::SphereCast({0, 0.8f, 0}, 0.35f, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &floor);
    // From higher up the finger is met first, on its round side.
    ASSERT_TRUE(Physics::SphereCast({0.5f, 3.f, 0.2f}, 0.35f, down, hit, 100.f));
    EXPECT_EQ(hit.collider, &capsule);
    const Vector3 axisPoint{0.5f, 0.2f, 0};
    EXPECT_NEAR(glm::length(hit.point - axisPoint), 0.35f, 5e-3f);
    // The sphere comes down 0.2 to the side of the finger's axis, so the contact is off the top,
    // at about z = 0.1.
    EXPECT_GT(hit.point.z, 0.f);
}

// Each call asks one shape only, so the box and the capsule may share a place. A point inside
// comes back unchanged instead of being pushed out to the surface.
TEST_F(PhysicsCastTest, ClosestPointOnEachShape) {
    auto& box = Box("box", {0, 0, 0}, {2, 2, 2}, {0, 90, 0});
    ExpectNear(box.ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0}, 1e-4f);
    ExpectNear(box.ClosestPoint({0.2f, 0.3f, 0}), {0.2f, 0.3f, 0}, 1e-4f);  // inside
    auto& capsule = Object("c", {0, 0, 0}).AddComponent<CapsuleCollider>();
    capsule.SetHeight(2.f);
    capsule.SetRadius(0.5f);
    ExpectNear(capsule.ClosestPoint({0, 5, 0}), {0, 1, 0}, 1e-4f);
    ExpectNear(capsule.ClosestPoint({3, 0.2f, 0}), {0.5f, 0.2f, 0}, 1e-4f);
    auto& sphere = Object("s", {0, 0, 4}).AddComponent<SphereCollider>();
    ExpectNear(sphere.ClosestPoint({0, 0, 0}), {0, 0, 3.5f}, 1e-4f);
}

}  // namespace
