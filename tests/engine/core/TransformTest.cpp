/*
 * Checks the transform hierarchy against poses worked out by hand: local and world values,
 * reparenting, name lookup, and rectangles placed by anchors. Tests build small trees in the
 * fixture's scene, change local or parent values, and read world values back, so a cached pose
 * that missed a change would show up. Floating-point results are compared with a tolerance, while
 * tree links and counts are compared exactly.
 */
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/RectTransform.h"
#include "core/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// The EXPECT macros don't stop the test, so one failure reports each component that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Gives the absolute dot product of the two unit quaternions, which is 1 when they describe the
// same rotation. The absolute value matters because q and -q are the same rotation but have a dot
// product of -1.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
}
}  // namespace

class TransformTest : public ::testing::Test {
protected:
    Scene scene;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent).GetTransform();
    }
};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    // Scale applies first, then rotation, then translation: (0,0,1) becomes (0,0,2), turns to
    // (2,0,0), and ends at (3,2,3).
    child.SetLocalPosition({0, 0, 1});

    // Left-handed, y up: turning 90 degrees about y takes forward to right.
    ExpectNear(child.Position(), {3, 2, 3});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});

    // The world target equals the parent's own position, so the local offset must come out as zero
    // whatever the parent's rotation and scale are.
    child.SetPosition({1, 2, 3});
    ExpectNear(child.LocalPosition(), {0, 0, 0});
    parent.SetLocalPosition({0, 0, 0});  // world values follow a change above
    ExpectNear(child.Position(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& a = Make("a");
    a.SetLocalPosition({5, 0, 0});
    a.SetLocalEulerAngles({0, 0, 90});
    a.SetLocalScale({2, 1, 1});
    Transform& b = Make("b");
    b.SetLocalPosition({1, 1, 1});
    b.SetLocalEulerAngles({0, 30, 0});
    // Copied before the reparenting, as the reference for both the attach and the detach below.
    Vector3 worldPos = b.Position();
    Quaternion worldRot = b.Rotation();

    b.SetParent(&a, true);
    // Scale is not compared: an uneven scale on a rotated parent can shear a child, which a
    // separate position, rotation and scale cannot express exactly.
    ExpectNear(b.Position(), worldPos);
    EXPECT_NEAR(AngleBetween(b.Rotation(), worldRot), 1.f, 1e-5f);
    EXPECT_EQ(a.ChildCount(), 1);
    EXPECT_EQ(scene.RootObjects().size(), 1u);

    Transform& c = Make("c");
    c.SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world pose moves: (1,0,0) is scaled to (2,0,0),
    // turned to (0,2,0) and shifted to (5,2,0).
    c.SetParent(&a, false);
    ExpectNear(c.LocalPosition(), {1, 0, 0});
    ExpectNear(c.Position(), a.TransformPoint({1, 0, 0}));

    b.SetParent(nullptr, true);
    ExpectNear(b.Position(), worldPos);
    EXPECT_EQ(scene.RootObjects().size(), 2u);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    LogCapture log;
    // The request would close a loop of a under b under a. Both parent links must come through
    // unchanged.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(log.Contains("Cannot make 'b' the parent of 'a'", LogLevel::Error));
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-30, 200, 45}, {89, 0, 0}, {0, 359, 0}, {45, 90, 0}};
    Transform& t = Make("t");
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        t.SetLocalEulerAngles(e);
        Vector3 back = t.LocalEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        // Several triples can describe one rotation, and -30 has to come back inside 0 to 360, so
        // the rotations are compared and not the numbers.
        EXPECT_NEAR(AngleBetween(Math::Euler(back), Math::Euler(e)), 1.f, 1e-5f);
    }
    t.SetLocalEulerAngles({10, 20, 30});
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST_F(TransformTest, RecursiveFindChildIsDepthFirstPreOrder) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& deep = Make("x", &a);  // found before the later sibling of the same name
    Make("x", &root);
    Transform& b = Make("b", &root);
    Make("y", &b);
    EXPECT_EQ(root.RecursiveFindChild("x"), &deep);
    EXPECT_EQ(root.RecursiveFindChild("y")->Parent(), &b);
    // The search covers descendants and does not match the object it starts from.
    EXPECT_EQ(root.RecursiveFindChild("root"), nullptr);
    EXPECT_EQ(root.Find("a/x"), &deep);
    EXPECT_EQ(root.Find("a/nope"), nullptr);
}

TEST_F(TransformTest, RectTransformPlacesByAnchorsInsideItsParent) {
    GameObject& canvas = scene.CreateUIObject("canvas");
    auto& rootRect = *canvas.GetRectTransform();
    rootRect.SetSizeDelta({800, 600});
    // With the pivot at its lower left corner the canvas covers 0 to 800 by 0 to 600, so the world
    // numbers below can be read from that corner.
    rootRect.SetPivot({0, 0});
    GameObject& panel = scene.CreateUIObject("panel", &rootRect);
    auto& rect = *panel.GetRectTransform();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});  // stretched along the top edge
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-20, 50});
    rect.SetAnchoredPosition({0, -10});
    // The anchors span the 800 width, so the size delta adds to it: 800 - 20 = 780. Vertically
    // they coincide and the delta is the height itself. The top edge lies at 600 - 10 = 590, the
    // bottom at 590 - 50 = 540, and the left at 400 - 390 = 10.
    EXPECT_EQ(rect.Size(), Vector2(780, 50));
    Rect world = rect.WorldRect();
    EXPECT_NEAR(world.x, 10, 1e-3);
    EXPECT_NEAR(world.y, 540, 1e-3);
    EXPECT_NEAR(world.width, 780, 1e-3);
    // Resizing the parent moves the child with it.
    rootRect.SetSizeDelta({1000, 600});
    EXPECT_NEAR(rect.WorldRect().width, 980, 1e-3);

    // The anchored position is measured from the anchors on the top edge, so a world y of 300
    // reads back as 300 - 600 = -300.
    rect.SetPosition({500, 300, 0});
    EXPECT_NEAR(rect.Position().x, 500, 1e-3);
    EXPECT_NEAR(rect.AnchoredPosition().y, -300, 1e-3);
}
