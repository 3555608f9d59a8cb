/*
 * Strikes nails, fingers, palms, light bulbs and tables by calling Interact on them directly,
 * without a weapon or a cast. This separates what an object does by itself (its result, its
 * signal, its wounds or pieces) from what the reactor adds. Objects come from real levels through
 * the generator, and the last test builds a bare hand of its own. Immediate effects are checked
 * right after the call, and those that play out over time after a Tick.
 */
#include "GameplayWorld.h"

#include "Gameplay/Environment.h"
#include "Gameplay/Interaction/Destructible.h"
#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Interaction/Lightbulb.h"
#include "Gameplay/Interaction/Nail.h"
#include "Gameplay/Interaction/Table.h"
#include "Gameplay/TimedDestroy.h"
#include "core/Prefab.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Animator.h"
#include "render/Decal.h"
#include "render/ParticleSystem.h"

using Gameplay::Interaction::InteractionResult;
using Gameplay::Interaction::InteractionType;

namespace {

using Strings = std::vector<std::string>;

class InteractablesTest : public GameplayWorld {
protected:
    template <class T>
    std::vector<T*> InContent() const {
        // Inactive children are searched too, so an empty result means that no such component is
        // left, not merely that it is hidden. The null check skips content that has been destroyed
        // while the generator still lists it.
        std::vector<T*> all;
        for (auto& object : generator->GameObjects())
            if (object)
                for (T* c : object->GetComponentsInChildren<T>(true)) all.push_back(c);
        return all;
    }
    // Counts inactive decals as well, so a hidden splat would not go unnoticed.
    static int DecalsUnder(const Engine::Transform& t) {
        return int(t.GetGameObject().GetComponentsInChildren<Engine::Decal>(true).size());
    }
};

TEST_F(InteractablesTest, NailsSinkInEqualStepsAndGiveTheirResultByTheirFlag) {
    struct Case {
        const char* level;
        std::vector<InteractionResult> results;
    };
    const auto None = InteractionResult::None, Hit = InteractionResult::Hit;
    // Level 11: three blows, only the last counts. Level 16: two blows, each counts.
    for (const Case& c : {Case{"levels/Level_11.json", {None, None, Hit, None}},
                          Case{"levels/Level_16.json", {Hit, Hit, None}}}) {
        SCOPED_TRACE(c.level);
        Start(c.level);
        auto nails = InContent<Gameplay::Interaction::Nail>();
        ASSERT_FALSE(nails.empty());
        auto& nail = *nails[0];
        const int goal = nail._hitsGoal;
        std::vector<Engine::Vector3> reported;
        // Declared after the list it fills, so at the end of each pass the handler goes before the
        // list does.
        auto subscription = bus.Subscribe<Gameplay::Signals::NailInteracted>(
            [&](const Gameplay::Signals::NailInteracted& s) { reported.push_back(s.Position()); });
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            const Engine::Vector3 before = nail.GetTransform().Position();
            // The expected lists are one blow longer than the nail needs. The extra blow gives
            // None.
            EXPECT_EQ(nail.Interact(before, InteractionType::Blunt), c.results[i]) << "blow " << i;
            // Every blow is reported, even one on a nail that is already fully sunk.
            ASSERT_EQ(reported.size(), i + 1);
            EXPECT_EQ(reported.back(), before);
            // The depth grows by an equal share per blow and stops at the goal. With a goal of 3
            // the nail sits at 1/3, 2/3 and 3/3 of its length below zero, and the fourth blow
            // leaves it there.
            const int sunk = std::min(int(i) + 1, goal);
            EXPECT_NEAR(nail.GetTransform().Position().y, -nail._lenght * float(sunk) / float(goal), 1e-5f);
        }
        EXPECT_TRUE(nail.HitsGoalReached());
        reactor->Dispose();
        generator->Dispose();
        reactor.reset();
        generator.reset();
        Tick(Frame);
    }
}

TEST_F(InteractablesTest, AFingerIsCutOnlyBeyondItsPivotAndOnlyOnce) {
    Start("levels/Level_01.json");
    auto& finger = *generator->Hand()->Fingers()[2];
    Engine::Transform& t = finger.GetTransform();
    const Engine::Vector3 pivot = t.Position();
    const Engine::Vector3 along = t.TransformDirection({1, 0, 0});
    Strings order;
    Engine::Connection damaged =
        finger.Damaged.Add([&](int index) { order.push_back("Damaged " + std::to_string(index)); });
    Engine::Connection interacted =
        finger.Interacted.Add([&](Engine::Vector3, InteractionType) { order.push_back("Interacted"); });

    // Exactly at the pivot does not count as beyond it. The finger is hurt and reports the strike,
    // but it stays on.
    finger.Interact({pivot.x, 0.7f, pivot.z}, InteractionType::Sharp);
    EXPECT_FALSE(finger.IsSeparated());
    EXPECT_EQ(order, (Strings{"Damaged 2", "Interacted"}));

    // A hundredth of a unit past the pivot is enough to cut.
    finger.Interact({pivot.x, 0.7f, pivot.z + 0.01f}, InteractionType::Sharp);
    EXPECT_TRUE(finger.IsSeparated());
    EXPECT_FALSE(finger._handFinger->ActiveSelf());
    EXPECT_TRUE(finger._separateFinger->ActiveSelf());
    // On separation the finger's object moves 1.5 units against its own x axis, which is towards
    // the knuckle. The direction was saved before the strikes.
    const Engine::Vector3 moved = pivot - along * 1.5f;
    EXPECT_NEAR(glm::distance(t.Position(), moved), 0.f, 1e-4f);

    // Well beyond the old pivot, yet a separated finger does not move a second time.
    finger.Interact({pivot.x, 0.7f, pivot.z + 1.f}, InteractionType::Sharp);
    EXPECT_NEAR(glm::distance(t.Position(), moved), 0.f, 1e-4f);
    // Three strikes with two events each: even the strike after the cut is still reported.
    EXPECT_EQ(order.size(), 6u);

    // The loose finger is thrown and falls onto the table.
    const Engine::Vector3 start = finger._separateFinger->GetTransform().Position();
    Tick(1.f);
    EXPECT_GT(glm::distance(finger._separateFinger->GetTransform().Position(), start), 0.05f);
    // The loose finger has come to lie on the table and has not fallen through it.
    EXPECT_GT(finger._separateFinger->GetTransform().Position().y, -0.1f);
}

TEST_F(InteractablesTest, TheHandShowsWoundsByTheKindOfStrike) {
    Start("levels/Level_02.json");  // the female hand
    auto* hand = generator->Hand();
    // Starts as the opposite of the expected value, so only a received signal can make the check
    // below pass.
    Gameplay::Interaction::Gender heard = Gameplay::Interaction::Gender::Male;
    auto subscription = bus.Subscribe<Gameplay::Signals::HandInteracted>(
        [&](const Gameplay::Signals::HandInteracted& s) { heard = s.Gender(); });
    auto& palm = *hand->HandParts()[0];
    const Engine::Vector3 p = palm.GetTransform().Position() + Engine::Vector3(0, 0.4f, 0);

    EXPECT_EQ(palm.Interact(p, InteractionType::Blunt), InteractionResult::Miss);
    // A blunt strike adds one effect. The sharp one below adds two, the blood first and then the
    // cut, which makes three.
    ASSERT_EQ(hand->Effects().size(), 1u);
    EXPECT_EQ(hand->Effects()[0]->Name(), "WoundBruise");
    EXPECT_EQ(heard, Gameplay::Interaction::Gender::Female);

    palm.Interact(p, InteractionType::Sharp);
    ASSERT_EQ(hand->Effects().size(), 3u);
    EXPECT_EQ(hand->Effects()[1]->Name(), "HandHurtBlood");
    EXPECT_EQ(hand->Effects()[2]->Name(), "WoundCut");
    EXPECT_EQ(hand->Effects()[1]->GetTransform().Position(), p);

    // The blood burst goes when it is done; the wounds stay with the hand.
    Tick(1.5f);
    // The list keeps its entry for the destroyed burst, which then tests as false, so the cut is
    // still found at index 2.
    EXPECT_FALSE(hand->Effects()[1]);
    EXPECT_TRUE(hand->Effects()[2]);
}

TEST_F(InteractablesTest, BreakablesBreakOnceWithPiecesOrAnExplosionAndSplats) {
    Start(
        "levels/Level_08.json");  // three light bulbs: no splat under the knife, glass burst under the hammer
    auto bulbs = InContent<Gameplay::Interaction::Lightbulb>();
    ASSERT_EQ(bulbs.size(), 3u);
    int destroyedSignals = 0;
    auto subscription = bus.Subscribe<Gameplay::Signals::LightbulbDestroyed>(
        [&](const Gameplay::Signals::LightbulbDestroyed&) { ++destroyedSignals; });

    auto& knifed = *bulbs[0];
    // The transform is taken before the strike because breaking removes the bulb's component in
    // the end, while its object stays in the scene with the pieces and splats.
    Engine::Transform& knifedTransform = knifed.GetTransform();
    const int decalsBefore = DecalsUnder(knifedTransform);
    EXPECT_EQ(knifed.Interact(knifedTransform.Position(), InteractionType::Sharp), InteractionResult::Miss);
    // The bulb's own fields are read before the next Tick, while the component still exists.
    EXPECT_FALSE(knifed._collider->Enabled());
    EXPECT_FALSE(knifed._body->ActiveSelf());
    for (auto& part : knifed._parts) {
        EXPECT_TRUE(part->ActiveSelf());
        EXPECT_NE(part->GetComponent<Engine::Rigidbody>(), nullptr);
    }
    EXPECT_EQ(DecalsUnder(knifedTransform), decalsBefore);

    auto& hammered = *bulbs[1];
    Engine::Transform& hammeredTransform = hammered.GetTransform();
    hammered.Interact(hammeredTransform.Position(), InteractionType::Blunt);
    EXPECT_TRUE(hammered._explosionParticleSystem->isPlaying());
    // The hammer replaces the pieces with the explosion, so unlike under the knife they stay
    // switched off.
    for (auto& part : hammered._parts) EXPECT_FALSE(part->ActiveSelf());
    auto splats = hammeredTransform.GetGameObject().GetComponentsInChildren<Engine::Decal>(true);
    ASSERT_EQ(splats.size(), 1u);
    Engine::Transform& splat = splats[0]->GetTransform();
    // The splat lies at table height, whatever the height of the strike. It starts at half size
    // and has reached full size when it is checked again 0.6 s later.
    EXPECT_NEAR(splat.Position().y, 0.f, 1e-5f);
    EXPECT_NEAR(splat.LocalScale().x, 0.5f, 1e-5f);

    // Without splat templates it still breaks, quietly.
    auto& plain = *bulbs[2];
    // An empty template list must not stop the rest of the break, and the third signal counted
    // below shows that it does not.
    plain._splats.clear();
    plain.Interact(plain.GetTransform().Position(), InteractionType::Blunt);
    EXPECT_EQ(destroyedSignals, 3);

    Tick(0.6f);
    EXPECT_NEAR(splat.LocalScale().x, 1.f, 1e-4f);
    // Broken for good: nothing left to strike.
    EXPECT_TRUE(InContent<Gameplay::Interaction::Lightbulb>().empty());
}

TEST_F(InteractablesTest, TheTableTakesTheLevelsResultAndShowsEveryStrike) {
    auto quiet = Variant("levels/Level_01.json");
    quiet->TableInteractionResult = InteractionResult::None;
    // The same level twice, the second with another table result. This shows that a table takes
    // its result from the level being built and does not keep the earlier one.
    Start({LoadLevel("levels/Level_01.json"), quiet});
    auto& table = *scene().FindObjectOfType<Gameplay::Interaction::Table>();
    EXPECT_EQ(table.GetInteractionResult(), InteractionResult::Hit);

    generator->GenerateNextLevel();
    Tick(Frame);
    // Looked up anew, since the first table belongs to the level that has just been replaced.
    auto& next = *scene().FindObjectOfType<Gameplay::Interaction::Table>();
    EXPECT_EQ(next.GetInteractionResult(), InteractionResult::None);
    ClearEvents();
    Engine::Transform& environment = generator->Environment()->GetTransform();
    const int before = environment.ChildCount();
    EXPECT_EQ(next.Interact({0.f, 0.f, -2.f}, InteractionType::Sharp), InteractionResult::None);
    // Interacted is missing here because the strike did not go through the reactor, whose table
    // strikes send both signals.
    EXPECT_EQ(Events(), Strings{"TableInteracted"});
    EXPECT_EQ(environment.ChildCount(), before + 2);  // the chips and the mark
    const auto* prop = generator->Environment()->TableHitReactables()[0].Get();
    const float rest = prop->LocalPosition().y;
    Tick(0.1f);
    // The strike has set the props hopping. The first one peaks 0.5 units up after 0.1 s, so 0.3
    // leaves a margin.
    EXPECT_GT(prop->LocalPosition().y, rest + 0.3f);

    // The chips go when they are done; the mark stays.
    Tick(1.5f);
    EXPECT_EQ(environment.ChildCount(), before + 1);
    // With the chips gone, the mark is the last child that was added.
    EXPECT_EQ(environment.GetChild(environment.ChildCount() - 1)->GetGameObject().Name(), "HitMarkKnife");
}

TEST_F(InteractablesTest, TheHandFlinchesTheStruckFingerAndSettlesAtEveryPlay) {
    Start("levels/Level_01.json");
    auto* hand = generator->Hand();
    auto& animator = *hand->_animator;
    reactor->Play();
    // One frame lets the animator take up the clip that Play asked for.
    Tick(Frame);
    EXPECT_EQ(animator.CurrentClip(), "Start");
    Tick(1.f);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    auto& finger = *hand->Fingers()[3];
    // On the knuckle side of the pivot, so the finger is hurt but not cut off. The clip's number
    // is the index of the finger.
    finger.Interact(finger.GetTransform().TransformPoint({-0.8f, 0.f, 0.f}), InteractionType::Sharp);
    Tick(Frame);
    EXPECT_EQ(animator.CurrentClip(), "Hurt_3");
    // A palm strike has no hurt animation.
    Tick(1.f);
    hand->HandParts()[0]->Interact(hand->HandParts()[0]->GetTransform().Position(), InteractionType::Sharp);
    Tick(Frame);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

TEST_F(InteractablesTest, SetupFingersGivesEveryBoneAFingerOnTheHand) {
    // No level is built, so the hand made here is the only one in play.
    Start({LoadLevel("levels/Level_01.json")}, false);
    auto& root = scene().CreateGameObject("Hand");
    auto& hand = root.AddComponent<Gameplay::Interaction::Hand>();
    auto& palm = scene().CreateGameObject("Palm", &root.GetTransform());
    std::vector<Engine::Transform*> bones;
    for (std::size_t i = 0; i < hand._fingerNodeNames.size(); ++i) {
        auto& bone = scene().CreateGameObject(hand._fingerNodeNames[i], &palm.GetTransform());
        bone.GetTransform().SetLocalPosition({float(i), 0.3f, 1.f});
        // Each bone gets its own position and angle, so a finger placed at the wrong bone would be
        // noticed.
        bone.GetTransform().SetLocalEulerAngles({0.f, -80.f + 10.f * float(i), 0.f});
        bones.push_back(&bone.GetTransform());
    }
    hand.SetupFingers();
    hand.SetupFingers();  // again: the same fingers are found and set up anew
    ASSERT_EQ(hand.Fingers().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        auto* finger = hand.Fingers()[i].Get();
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->Index(), int(i));
        EXPECT_EQ(finger->GetGameObject().Name(), hand._fingerNodeNames[i] + " Finger");
        // The fingers hang under the hand's root and not under their bones, although they start at
        // the bones' world positions.
        EXPECT_EQ(finger->GetTransform().Parent(), &root.GetTransform());
        EXPECT_NEAR(glm::distance(finger->GetTransform().Position(), bones[i]->Position()), 0.f, 1e-5f);
        ASSERT_NE(finger->Collider(), nullptr);
        // Direction 0 is the local x axis, the same axis along which a strike is judged against
        // the finger's pivot.
        EXPECT_EQ(finger->Collider()->Direction(), 0);
        EXPECT_FLOAT_EQ(finger->Collider()->Height(), 3.f);
        EXPECT_FLOAT_EQ(finger->Collider()->Radius(), 0.35f);
    }
    // Five and not ten, so the second call reused the fingers of the first.
    EXPECT_EQ(root.GetComponentsInChildren<Gameplay::Interaction::Finger>().size(), 5u);
}

}  // namespace
