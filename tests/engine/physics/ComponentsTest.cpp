/*
 * Loads colliders and bodies from JSON text as a prefab would hold them, and checks that the
 * values arrive, that the shapes can be hit and that bad values are refused. Types are registered
 * before the scene gets the registry, then each test parses and instantiates through one helper.
 * Errors must carry the file name given to the parser and the field at fault.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AssetError.h"
#include "core/ComponentRegistry.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Scene.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsComponents.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

using namespace Engine;

namespace {

// The registry is declared before the scene, so it is destroyed after it.
class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsComponents::Register(registry);
        scene.SetRegistry(registry);
    }
    // The file name is only a label that errors repeat; the content comes from the argument. The
    // parsed prefab is a temporary that ends with this statement, while the returned object lives
    // in the scene.
    GameObject& Load(const char* json) {
        return scene.Instantiate(*Prefab::Parse(nlohmann::json::parse(json), "templates/Piece.json"));
    }
    ComponentRegistry registry;
    Scene scene;
};

TEST_F(PhysicsComponentsTest, DesignersFieldsAreReadAndTheShapesAreLive) {
    GameObject& root = Load(R"({"objects": [
      {"id": "finger", "name": "Finger", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 3, "direction": 0,
                       "center": [0.5, 0, 0]}]},
      {"id": "piece", "name": "Piece", "parent": "finger", "transform": {"position": [4, 0, 0]},
       "components": [{"type": "BoxCollider", "size": [1, 2, 1], "isTrigger": true},
                      {"type": "SphereCollider", "radius": 0.25},
                      {"type": "Rigidbody", "mass": 0.2, "drag": 0.5, "useGravity": false,
                       "isKinematic": true, "constraints": ["FreezePositionY", "FreezeRotation"]}]}
    ]})");
    auto* capsule = root.GetComponent<CapsuleCollider>();
    // Fatal, because the next lines go through the pointer.
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Direction(), 0);
    EXPECT_FLOAT_EQ(capsule->Height(), 3.f);
    EXPECT_EQ(capsule->Center(), Vector3(0.5f, 0, 0));

    // The piece is reached as a child of the finger, which also checks that "parent" was followed.
    GameObject& piece = root.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_TRUE(piece.GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_EQ(piece.GetComponent<BoxCollider>()->Size(), Vector3(1, 2, 1));
    EXPECT_FLOAT_EQ(piece.GetComponent<SphereCollider>()->Radius(), 0.25f);
    auto* body = piece.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 0.2f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    // The JSON lists names, which are joined into one set of flags.
    EXPECT_EQ(body->Constraints(),
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);

    RaycastHit hit;
    // With its centre offset the capsule spans x -1 to 2 at y = 1, so the ray at 1.5 meets its
    // side at 1 + 0.35. Without the offset 1.5 would be the very tip.
    ASSERT_TRUE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}, hit, 100.f));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.y, 1.35f, 2e-3f);
}

// One bad value per component, so the field named can only be that one.
TEST_F(PhysicsComponentsTest, BadValuesNameTheField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "CapsuleCollider", "direction": 3})", "direction"},
        {R"({"type": "SphereCollider", "radius": -1})", "radius"},
        {R"({"type": "Rigidbody", "mass": 0})", "mass"},
        {R"({"type": "Rigidbody", "constraints": ["FreezeEverything"]})", "constraints"},
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "size"},
    };
    LogCapture log;
    for (auto [component, field] : cases) {
        SCOPED_TRACE(component);
        // Starting from a std::string makes the pluses join text; component is a plain char
        // pointer.
        const std::string json =
            std::string(R"({"objects": [{"id": "o", "name": "Broken", "components": [)") + component + "]}]}";
        try {
            Load(json.c_str());
            // Reached only when the bad value was let through.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "templates/Piece.json");
            // A search, not a comparison, so the reported field may hold more than the bare name.
            EXPECT_NE(e.Field().find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
