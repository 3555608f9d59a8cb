/*
 * Drives an animator by hand through clips, triggers and an integer parameter, and reads the
 * result from the transforms and active flags it moves. The fixture instantiates one hand from
 * JSON; the tests set parameters and then advance time, because a trigger is acted on during an
 * advance and not when it is set. A last test feeds in faulty controllers and checks that the
 * error names the file, the object and the fault.
 */
#include "render/Animator.h"

#include <gtest/gtest.h>

#include "core/AssetError.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/RenderTypes.h"

using namespace Engine;

// A hand whose animator comes from the designers' JSON: "Start" lifts it, "Hurt" bends the finger
// that the integer "Finger" names, and hurt clips go back to idle.
class AnimatorTest : public ::testing::Test {
protected:
    // The render types are registered first so that the prefab's Animator can be built. Track
    // paths are tried in two forms: Finger_1 by its path through Palm, and Finger_2 and Blood by
    // name alone although they lie deeper. Blood starts inactive, so seeing it active shows that a
    // clip did it.
    void SetUp() override {
        RegisterRenderTypes();
        auto prefab = Prefab::Parse(nlohmann::json::parse(R"({"objects": [
            {"id": "hand", "name": "Hand", "components": [{"type": "Animator",
              "default": "Idle",
              "parameters": {"Finger": -1},
              "clips": [
                {"name": "Idle", "loop": true, "tracks": [
                  {"path": "", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, 0.2, 0]], [2, [0, 0, 0]]]}]},
                {"name": "Start", "tracks": [
                  {"path": "", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]]]}]},
                {"name": "Hurt1", "next": "Idle", "tracks": [
                  {"path": "Palm/Finger_1", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [0.2, [0, 0, 40]], [0.4, [0, 0, 0]]]}]},
                {"name": "Hurt2", "next": "Idle", "tracks": [
                  {"path": "Finger_2", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [0.2, [0, 0, 40]], [0.4, [0, 0, 0]]]},
                  {"path": "Blood", "property": "active", "keys": [[0, true], [0.3, false]]}]}],
              "transitions": [
                {"trigger": "Start", "clip": "Start", "duration": 0.25},
                {"trigger": "Hurt", "condition": {"int": "Finger", "equals": 1}, "clip": "Hurt1"},
                {"trigger": "Hurt", "condition": {"int": "Finger", "equals": 2}, "clip": "Hurt2"}]}]},
            {"id": "palm", "name": "Palm", "parent": "hand"},
            {"id": "f1", "name": "Finger_1", "parent": "palm"},
            {"id": "f2", "name": "Finger_2", "parent": "palm"},
            {"id": "blood", "name": "Blood", "parent": "f2", "active": false}]})"),
                                    "templates/Hand.json");
        hand = &scene.Instantiate(*prefab);
        // Run before any test advances the animator, which the tests then find in its default
        // clip.
        scene.RunStartStep();
        animator = hand->GetComponent<Animator>();
        // A fatal failure in SetUp keeps the test body from running with a null animator.
        ASSERT_NE(animator, nullptr);
        finger1 = hand->GetTransform().RecursiveFindChild("Finger_1");
        finger2 = hand->GetTransform().RecursiveFindChild("Finger_2");
        blood = hand->GetTransform().RecursiveFindChild("Blood");
    }
    // Advances the animator directly, without the engine clock. The small margin absorbs the
    // rounding of the summed steps, which could otherwise add one: 0.5 s is meant to be 25 steps.
    void Run(float seconds, float step = 0.02f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) animator->Advance(step);
    }
    Scene scene;
    GameObject* hand = nullptr;
    Animator* animator = nullptr;
    // Looked up once by name; the scene owns them, as it does the hand.
    Transform *finger1 = nullptr, *finger2 = nullptr, *blood = nullptr;
};

TEST_F(AnimatorTest, PlaysTheDefaultClipAndCrossFadesOnATrigger) {
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    Run(0.5f);
    // Idle rises 0.2 in its first second, so halfway through it stands at 0.1.
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 0.1f, 0.01f);
    animator->SetTrigger(Animator::StringToHash("Start"));
    // An advance of zero is enough to take the transition, and no part of the fade has passed yet.
    // The hand must therefore still be at 0.1; jumping to the new clip's first key would put it at
    // 0.
    animator->Advance(0.f);
    EXPECT_EQ(animator->CurrentClip(), "Start");
    EXPECT_FALSE(animator->GetTrigger(Animator::StringToHash("Start"))) << "the transition consumed it";
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 0.1f, 0.01f)
        << "the fade starts from the pose it had";
    // Longer than both the fade of 0.25 and the clip of 0.5, so only the clip's last key is left
    // to see.
    Run(0.6f);
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 1.f, 1e-4f)
        << "a clip that does not loop holds its end";
}

// Two transitions share the trigger, and the integer decides between them. One advance both takes
// the transition and plays the clip for that time.
TEST_F(AnimatorTest, HurtPicksTheClipOfTheFingerParameterAndReturnsToIdle) {
    const int finger = Animator::StringToHash("Finger"), hurt = Animator::StringToHash("Hurt");
    EXPECT_EQ(animator->GetInteger(finger), -1) << "the designers' first value";
    animator->SetInteger(finger, 2);
    animator->SetTrigger(hurt);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentClip(), "Hurt2");
    // Halfway to the key at 0.2 the bend is 40 * 0.1 / 0.2 = 20. The transition has no duration,
    // so no fade weakens it.
    EXPECT_NEAR(finger2->LocalEulerAngles().z, 20.f, 0.01f);
    EXPECT_EQ(finger1->LocalEulerAngles(), Vector3(0.f));
    // The key at time 0 has switched Blood on, though the prefab has it inactive.
    EXPECT_TRUE(blood->GetGameObject().ActiveSelf());
    // Brings the clip to 0.32, past the key at 0.3 that switches Blood off.
    Run(0.22f);
    EXPECT_FALSE(blood->GetGameObject().ActiveSelf()) << "active keys step";
    // Now 0.42 has passed and the clip ended at 0.4, so its "next" has taken over.
    Run(0.1f);
    EXPECT_EQ(animator->CurrentClip(), "Idle");

    // No transition for finger 4: the trigger waits, as in the engine, until one matches.
    animator->SetInteger(finger, 4);
    animator->SetTrigger(hurt);
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    EXPECT_TRUE(animator->GetTrigger(hurt));
    // Setting by name reaches the same parameter as setting by hash. The waiting trigger now
    // matches and fires without being set again.
    animator->SetInteger("Finger", 1);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentClip(), "Hurt1");
    EXPECT_NEAR(finger1->LocalEulerAngles().z, 20.f, 0.01f) << "found by its path under Palm";

    // Finger is still 1, so this trigger would have a matching transition if it were not withdrawn
    // before the advance.
    animator->SetTrigger(hurt);
    animator->ResetTrigger(hurt);
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentClip(), "Hurt1") << "a reset trigger fires nothing";
}

// Each text is valid JSON with one fault in its meaning: a transition to a clip that does not
// exist, key times running from 1 back to 0.5, an unknown property, and a list where a switch is
// needed.
TEST(AnimatorDataTest, ControllerErrorsNameTheFileObjectAndField) {
    RegisterRenderTypes();
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Animator", "clips": [{"name": "A"}], "transitions": [{"trigger": "T", "clip": "B"}]})",
         "names the clip 'B'"},
        {R"({"type": "Animator", "clips": [{"name": "A", "tracks": [{"property": "localScale", "keys": [[1, [1, 1, 1]], [0.5, [0, 0, 0]]]}]}]})",
         "goes back in time"},
        {R"({"type": "Animator", "clips": [{"name": "A", "tracks": [{"property": "colour", "keys": []}]}]})",
         "colour"},
        {R"({"type": "Animator", "clips": [{"name": "A", "tracks": [{"property": "active", "keys": [[0, [1, 2, 3]]]}]}]})",
         "needs true, false or a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        auto json =
            nlohmann::json::parse(std::string(R"({"objects": [{"id": "h", "name": "Hand", "components": [)") +
                                  c.component + "]}]}");
        // A new scene for each case, so nothing built before an error reaches the next one.
        Scene scene;
        LogCapture log;
        try {
            // Parsing and instantiating are both inside the try, so the error may come from either
            // step.
            auto prefab = Prefab::Parse(json, "templates/Broken.json");
            scene.Instantiate(*prefab);
            ADD_FAILURE() << "expected an error";
        } catch (const AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("templates/Broken.json"), std::string::npos) << what;
            // The object's name must be there too, since a file can hold many objects.
            EXPECT_NE(what.find("Hand"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}
