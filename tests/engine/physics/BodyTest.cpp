/*
 * Checks rigid bodies by building balls, a floor or a crate in a scene, pushing, moving or
 * dropping them, and comparing poses and velocities with computed values or bounds. The fixture's
 * tests step the simulation by hand through static physics calls, so gravity is shared between
 * tests and is put back after each one. A force waits for the next step while an impulse shows at
 * once, so the order of push, check and step matters. The last test lets the engine loop do the
 * stepping and resets the shared clock around itself.
 */
#include <gtest/gtest.h>

#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

using namespace Engine;

namespace {

constexpr float Step = 0.02f;

// Each axis may be off by eps on its own. A failure is reported at a line in here, so in the
// looping tests it is the SCOPED_TRACE that tells which case it came from.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class PhysicsBodyTest : public ::testing::Test {
protected:
    // Gravity is static and would otherwise carry over into the next test, while the scene is new
    // for each one.
    void TearDown() override { Physics::SetGravity({0.f, -9.81f, 0.f}); }

    // The collider is there before the body is added, so the body starts with a shape of radius
    // 0.5. The scene owns the ball: the reference must not be used after scene.Clear().
    Rigidbody& Ball(Vector3 position, float mass = 1.f, bool gravity = true) {
        GameObject& o = scene.CreateGameObject("ball");
        o.GetTransform().SetPosition(position);
        o.AddComponent<SphereCollider>().SetRadius(0.5f);
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(gravity);
        return body;
    }
    // The box is 1 high and centred at -0.5, so its top face is at y = 0 and a ball of radius 0.5
    // rests with its centre at 0.5.
    BoxCollider& Floor() {
        GameObject& o = scene.CreateGameObject("floor");
        o.GetTransform().SetPosition({0, -0.5f, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({20, 1, 20});
        return box;
    }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step; a bare cast could drop one when the
        // division lands just below a whole number. 0.2 s gives 10 steps.
        for (int i = 0; i < int(seconds / Step + 0.5f); ++i) Physics::Simulate(Step);
    }
    Scene scene;
};

TEST_F(PhysicsBodyTest, DynamicBodyFallsLandsAndWritesItsPoseBack) {
    Floor();
    Rigidbody& ball = Ball({0, 5, 0});
    Run(0.2f);
    // Ten semi-implicit steps: y = y0 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(ball.GetTransform().Position().y, 5.f - 9.81f * Step * Step * 55.f, 1e-3f);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.2f, 1e-3f);
    // The remaining drop takes less than a second, which leaves about two for the ball to settle.
    Run(3.f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(ball.Velocity()), 0.1f);
}

// A transform set from outside must win over the pose the simulation holds. The first ball has no
// gravity, so after five steps it may only be where it was put.
TEST_F(PhysicsBodyTest, MovedTransformsTeleportBodiesAndKinematicOnesFollow) {
    Rigidbody& ball = Ball({0, 0, 0}, 1.f, false);
    ball.GetTransform().SetPosition({3, 2, 1});
    Run(0.1f);
    ExpectNear(ball.GetTransform().Position(), {3, 2, 1}, 1e-4f);
    ExpectNear(ball.WorldCenterOfMass(), {3, 2, 1}, 1e-4f);

    // Gravity is on for this ball, so it is being kinematic that holds it at y = 4 for 25 steps.
    Rigidbody& held = Ball({0, 4, 0});
    held.SetIsKinematic(true);
    Run(0.5f);
    ExpectNear(held.GetTransform().Position(), {0, 4, 0}, 1e-5f);
    held.AddForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_EQ(held.Velocity(), Vector3(0.f)) << "kinematic bodies ignore forces";
    // No step runs between the move and the ray, so the query itself has to see the new pose. The
    // first ball at x = 3 is clear of this ray.
    held.GetTransform().SetPosition({1, 4, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 0}, {0, -1, 0}, hit, 100.f));
    EXPECT_EQ(hit.rigidbody, &held);
}

// Force and Impulse are divided by the mass, the other two are not; Force and Acceleration are
// also multiplied by the step and wait for it. With mass 2 and a push of 4 that gives 0.04, 0.08,
// 2 and 4.
TEST_F(PhysicsBodyTest, ForceModes) {
    struct Case {
        ForceMode mode;
        bool immediate;
        float expectedSpeed;  // mass 2, push of 4 along x
    } cases[] = {
        {ForceMode::Force, false, 4.f * Step / 2.f},
        {ForceMode::Acceleration, false, 4.f * Step},
        {ForceMode::Impulse, true, 4.f / 2.f},
        {ForceMode::VelocityChange, true, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Rigidbody& ball = Ball({0, 0, 0}, 2.f, false);
        ball.AddForce({4, 0, 0}, c.mode);
        // Before any step only the immediate modes may show a speed.
        EXPECT_NEAR(ball.Velocity().x, c.immediate ? c.expectedSpeed : 0.f, 1e-5f);
        Physics::Simulate(Step);
        EXPECT_NEAR(ball.Velocity().x, c.expectedSpeed, 1e-5f);
        Physics::Simulate(Step);
        EXPECT_NEAR(ball.Velocity().x, c.expectedSpeed, 1e-5f) << "a force lasts one step";
        // The next ball is made at the same place and would collide with this one if it stayed.
        scene.Clear();
    }
}

// Strength falls as 1 - distance / radius, measured to the nearest point of the surface, not to
// the centre. A ball at x = 3 has its surface at 2.5, so 10 * (1 - 2.5 / 5) / 2 gives 2.5. With
// the blast inside the ball the distance to the centre counts: 0.2 away gives 0.96 * 10 / 2 = 4.8.
TEST_F(PhysicsBodyTest, ExplosionPushesFromTheBlastWithLinearFalloff) {
    // Balls of radius 0.5 and mass 2; blast of 10 at the origin with radius 5 unless told.
    struct Case {
        const char* name;
        Vector3 ball;
        Vector3 blast;
        float radius;
        float upwards;
        Vector3 velocity;
    } cases[] = {
        {"surface 2.5 away: half strength", {3, 0, 0}, {0, 0, 0}, 5.f, 0.f, {2.5f, 0, 0}},
        {"surface 1.5 away, behind", {0, 0, -2}, {0, 0, 0}, 5.f, 0.f, {0, 0, -3.5f}},
        {"surface just inside the radius", {5.4f, 0, 0}, {0, 0, 0}, 5.f, 0.f, {0.1f, 0, 0}},
        {"surface outside the radius", {6, 0, 0}, {0, 0, 0}, 5.f, 0.f, {0, 0, 0}},
        {"upwards modifier lifts the direction",
         {3, 0, 0},
         {0, 0, 0},
         5.f,
         1.f,
         glm::normalize(Vector3(2.5f, 1.f, 0)) * 2.5f},
        {"radius 0 is full strength anywhere", {30, 0, 0}, {0, 0, 0}, 0.f, 0.f, {5, 0, 0}},
        {"blast inside the body pushes its centre", {3, 0, 0}, {3.2f, 0, 0}, 5.f, 0.f, {-4.8f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& ball = Ball(c.ball, 2.f, false);
        // The upwards value lowers the blast point for the direction only: (2.5, 0, 0) seen from
        // (0, -1, 0) is (2.5, 1, 0), while the strength stays that of the unmoved blast.
        ball.AddExplosionForce(10.f, c.blast, c.radius, c.upwards, ForceMode::Impulse);
        ExpectNear(ball.Velocity(), c.velocity, 1e-4f);
        // Pushed at its surface towards the centre, a ball does not spin unless the push is tilted.
        if (c.upwards == 0.f) ExpectNear(ball.AngularVelocity(), {0, 0, 0}, 1e-4f);
        scene.Clear();
    }
}

TEST_F(PhysicsBodyTest, ExplosionForceActsForOneStepAndOffCentreBlastsSpin) {
    Rigidbody& ball = Ball({3, 0, 0}, 2.f, false);
    ball.AddExplosionForce(10.f, {0, 0, 0}, 5.f, 0.f, ForceMode::Force);
    EXPECT_EQ(ball.Velocity(), Vector3(0.f));
    Physics::Simulate(Step);
    // Half strength for one step on mass 2: 10 * 0.5 * 0.02 / 2 = 0.05.
    ExpectNear(ball.Velocity(), {10.f * 0.5f * Step / 2.f, 0, 0}, 1e-5f);

    GameObject& o = scene.CreateGameObject("crate");
    o.GetTransform().SetPosition({3, 0, 5});
    o.AddComponent<BoxCollider>();
    auto& crate = o.AddComponent<Rigidbody>();
    crate.SetUseGravity(false);
    // Nearest point (2.5, 0, 5.4) lies off the centre line: the push turns the crate about y.
    crate.AddExplosionForce(10.f, {0, 0, 5.4f}, 5.f, 0.f, ForceMode::Impulse);
    EXPECT_GT(crate.Velocity().x, 0.f);
    // The contact lies 0.4 towards +z from the centre and the push is along +x, which makes the
    // torque about y positive.
    EXPECT_GT(crate.AngularVelocity().y, 0.f);
}

// The object is switched off and on before it gets its body, and the collider made earlier must
// still be taken over by that body.
TEST_F(PhysicsBodyTest, PieceGivenABodyAtRunTimeFliesOff) {
    GameObject& piece = scene.CreateGameObject("piece");
    piece.GetTransform().SetPosition({0.3f, 0.2f, 0});
    auto& shape = piece.AddComponent<BoxCollider>();
    shape.SetSize({0.4f, 0.4f, 0.4f});
    shape.SetCenter({0, 0.1f, 0});
    piece.SetActive(false);

    piece.SetActive(true);
    auto& body = piece.AddComponent<Rigidbody>();
    // The collider's centre offset counts: 0.2 + 0.1 puts the centre of mass at y = 0.3.
    ExpectNear(body.WorldCenterOfMass(), {0.3f, 0.3f, 0}, 1e-5f);
    body.AddExplosionForce(1000.f, {0, 0, 0}, 1.f, 1.f, ForceMode::Force);
    Physics::Simulate(Step);
    // The nearest corner edge is about 0.14 away, so some 859 of the force is left. The upwards
    // value tilts it steeply, and at mass 1 one step leaves only about 1.55 along x.
    EXPECT_GT(body.Velocity().x, 1.f);
    EXPECT_GT(body.Velocity().y, 1.f);
    const Vector3 before = piece.GetTransform().Position();
    Physics::Simulate(Step);
    EXPECT_GT(piece.GetTransform().Position().x, before.x);
    EXPECT_EQ(shape.AttachedRigidbody(), &body);
}

TEST_F(PhysicsBodyTest, BodyRestingOnARemovedColliderFalls) {
    BoxCollider& floor = Floor();
    Rigidbody& ball = Ball({0, 0.5f, 0});
    Run(2.f);
    // The ball must have come to rest first, perhaps asleep; taking the floor away then has to
    // wake it.
    ASSERT_TRUE(ball.IsSleeping() || glm::length(ball.Velocity()) < 0.05f);
    floor.SetEnabled(false);
    Run(0.5f);
    // Free fall for 25 steps drops it about 1.27, from 0.5 to roughly -0.77.
    EXPECT_LT(ball.GetTransform().Position().y, -0.5f);
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeAxes) {
    Rigidbody& ball = Ball({0, 2, 0});
    ball.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    ball.AddForce({1, 0, 0}, ForceMode::VelocityChange);
    Run(0.5f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.f, 1e-5f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.5f, 1e-3f);
}

// Nothing here calls Simulate: the PhysicsSystem built on the loop must do it from Tick. Time is
// static, so it is reset before the test and again after the time scale was set to 0.
TEST(PhysicsSystemTest, TheLoopsFixedStepsMoveBodies) {
    Time::Reset();
    EngineLoop loop;
    PhysicsSystem physics(loop);
    GameObject& o = loop.GetScene().CreateGameObject("ball");
    o.GetTransform().SetPosition({0, 10, 0});
    o.AddComponent<SphereCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    loop.Tick(0.1f);  // five fixed steps of 0.02 s
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.1f, 1e-3f);
    EXPECT_LT(o.GetTransform().Position().y, 10.f);
    Time::SetTimeScale(0.f);
    const float y = o.GetTransform().Position().y;
    loop.Tick(0.1f);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, y) << "stopped game time stops the simulation";
    Time::Reset();
}

}  // namespace
