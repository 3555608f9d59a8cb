/*
 * Strikes at chosen points of real levels and checks what the gameplay reactor counts, signals and
 * animates. A strike has two phases: the interaction, its signals and the counters happen at once
 * inside Attack, while Hit, Miss, Win and Lost follow when the drop has ended. Tests therefore
 * look at the events right after Strike, then call Settle and look again. Level rules are changed
 * on copies made by Variant, so that a single strike can decide a level.
 */
#include "GameplayWorld.h"

#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Interaction/Nail.h"
#include "Gameplay/Path.h"
#include "Gameplay/Waypoint.h"

using Gameplay::Interaction::InteractionResult;

namespace {

using Strings = std::vector<std::string>;

class GameplayReactorTest : public GameplayWorld {
protected:
    // A table point between the thumb and the index finger of the level's hand.
    Engine::Vector3 Gap() const { return generator->Path()->Waypoints[1]->Position(); }
    // In the finger's own space its length runs along x, and a negative x lies on the knuckle side
    // of the pivot. The point is 0.8 units that way, so the strike counts as a miss without
    // cutting the finger off.
    Engine::Vector3 FingerBase(int index) const {
        auto& finger = *generator->Hand()->Fingers()[std::size_t(index)];
        // Towards the knuckle from the pivot, so the finger stays on.
        return finger.GetTransform().TransformPoint({-0.8f, 0.f, 0.f});
    }
    // The height of the point is dropped, as the weapon always falls from the carrier's own
    // height.
    void Strike(const Engine::Vector3& p) { StrikeAt(p.x, p.z); }
    // One second outlasts the drop, so the closing signals have fired by the time it returns.
    void Settle() { Tick(1.f); }
};

TEST_F(GameplayReactorTest, FingerStrikeOnAMissHandSignalsInOrder) {
    Start("levels/Level_01.json");
    reactor->Play();
    ClearEvents();
    Strike(FingerBase(2));
    EXPECT_EQ(Events(), (Strings{"SharpAttacking", "HandInteracted", "BloodHit"}));
    // The counter has already moved although the Miss signal is still to come.
    EXPECT_EQ(reactor->MissCount(), 1);
    Settle();
    EXPECT_EQ(Events(), (Strings{"SharpAttacking", "HandInteracted", "BloodHit", "Miss"}));
}

TEST_F(GameplayReactorTest, TableHitSignalsAndCounts) {
    Start("levels/Level_01.json");
    reactor->Play();
    ClearEvents();
    Strike(Gap());
    EXPECT_EQ(Events(), (Strings{"SharpAttacking", "TableInteracted", "Interacted"}));
    EXPECT_EQ(reactor->HitCount(), 1);
    Settle();
    EXPECT_EQ(Count("Hit"), 1);
    EXPECT_FALSE(reactor->IsLevelDecided());
}

TEST_F(GameplayReactorTest, DecidingStrikesEndTheLevelOnceAndLaterTapsAreIgnored) {
    struct Case {
        bool hit;
        Strings ending;
    };
    for (const Case& c : {Case{true, {"Hit", "Win"}}, Case{false, {"Miss", "Lost"}}}) {
        SCOPED_TRACE(c.hit ? "hit goal" : "miss goal");
        auto level = Variant("levels/Level_01.json");
        // With both goals at one, the first strike decides the level whichever way it goes.
        level->HitCountGoal = 1;
        level->MissCountGoal = 1;
        Start({level});
        reactor->Play();
        const Engine::Vector3 target = c.hit ? Gap() : FingerBase(1);
        Strike(target);
        // Taps while the deciding drop falls: neither counted nor shown.
        ClearEvents();
        Strike(c.hit ? FingerBase(1) : Gap());
        Strike(target);
        EXPECT_TRUE(Events().empty());
        Settle();
        EXPECT_EQ(Events(), c.ending);
        EXPECT_EQ(reactor->HitCount(), c.hit ? 1 : 0);
        EXPECT_EQ(reactor->MissCount(), c.hit ? 0 : 1);
        EXPECT_FALSE(reactor->WanderTween().IsPlaying());
        const Engine::Vector3 stopped = carrier->Position();
        Tick(2.f);
        // An exact comparison over two seconds: even a slow remaining drift of the carrier would
        // show.
        EXPECT_EQ(carrier->Position(), stopped);
        // The reactor goes before the generator it was built over. Start assigns a new generator
        // first and a new reactor second, so a reactor left in place would for a moment outlive
        // its generator.
        reactor->Dispose();
        generator->Dispose();
        reactor.reset();
        generator.reset();
        Tick(Frame);
    }
}

TEST_F(GameplayReactorTest, OverlappingStrikesBothCountAndEachEndsWithItsOwnSignal) {
    Start("levels/Level_02.json");
    reactor->Play();
    Strike(Gap());
    // Three frames, so the second strike arrives while the first drop is still under way.
    Tick(0.05f);
    ClearEvents();
    Strike(FingerBase(3));
    EXPECT_EQ(reactor->HitCount(), 1);
    EXPECT_EQ(reactor->MissCount(), 1);
    Settle();
    // The events were cleared after the first strike, so this Hit was sent after the second strike
    // had begun and was not swallowed by it.
    EXPECT_EQ(Count("Hit"), 1);
    EXPECT_EQ(Count("Miss"), 1);
}

TEST_F(GameplayReactorTest, ATapThatMeetsNothingOnlySoundsTheKnife) {
    Start("levels/Level_01.json");
    reactor->Play();
    ClearEvents();
    // A point far away from the table and the hand. With nothing met there is no drop to play,
    // which is why the attack tween stays inactive.
    StrikeAt(80.f, 80.f);
    EXPECT_EQ(Events(), Strings{"SharpAttacking"});
    EXPECT_EQ(reactor->HitCount(), 0);
    EXPECT_EQ(reactor->MissCount(), 0);
    EXPECT_FALSE(reactor->AttackTween().IsActive());
}

TEST_F(GameplayReactorTest, ANoneResultIsShownAndCountsNothing) {
    auto level = Variant("levels/Level_01.json");
    level->TableInteractionResult = InteractionResult::None;
    Start({level});
    reactor->Play();
    ClearEvents();
    Strike(Gap());
    Settle();
    EXPECT_EQ(Events(), (Strings{"SharpAttacking", "TableInteracted", "Interacted"}));
    // None fires neither Hit nor Miss, and both counters stay at zero.
    EXPECT_EQ(reactor->HitCount() + reactor->MissCount(), 0);
}

TEST_F(GameplayReactorTest, AResultOutsideTheEnumerationIsAProgrammingError) {
    auto level = Variant("levels/Level_01.json");
    level->TableInteractionResult = static_cast<InteractionResult>(7);
    Start({level});
    reactor->Play();
    // The exception leaves Attack directly, since the result is evaluated in the call and not when
    // the drop ends.
    EXPECT_THROW(Strike(Gap()), std::out_of_range);
}

TEST_F(GameplayReactorTest, DropDurationFollowsTheHeightAndADeeperDropTakesLonger) {
    // Set before Start, which hands this same settings object to the reactor.
    settings->AttackDuration = 0.2f;
    auto level = Variant("levels/Level_01.json");
    // Two hits are needed, so the first table strike is an ordinary one and the second, further
    // below, is the deciding one.
    level->HitCountGoal = 2;
    Start({level});
    reactor->Play();
    // The duration is the drop's length divided by this height, times AttackDuration. If the
    // height were 5, a strike on a surface at 0.74 would take 4.26 / 5 * 0.2 = 0.17 s, and one
    // that ends at -0.5 would take 5.5 / 5 * 0.2 = 0.22 s.
    const float h = carrier->Position().y;

    Strike(Gap());  // at table height: the full length
    EXPECT_FLOAT_EQ(reactor->AttackTween().Duration(), 0.2f);
    Settle();

    Strike(FingerBase(2));  // a miss on the finger's top
    const float y = weapon->Position().y;
    Tick(Frame);
    const float fingerTop = 2.f * 0.37f;
    EXPECT_NEAR(reactor->AttackTween().Duration(), (h - fingerTop) / h * 0.2f, 0.01f);
    (void)y;
    Settle();

    // The deciding knife strike goes half a unit below the table: longer than a full drop, in
    // proportion.
    Strike(Gap());
    EXPECT_FLOAT_EQ(reactor->AttackTween().Duration(), (h + 0.5f) / h * 0.2f);
    Settle();
    // The deciding strike has no way back up, so the weapon is still at the bottom after settling.
    EXPECT_NEAR(weapon->Position().y, -0.5f, 1e-4f);
    EXPECT_EQ(Count("Win"), 1);
}

TEST_F(GameplayReactorTest, ContinueLeavesThreeMoreMissesOrTheWholeAllowance) {
    struct Case {
        int goal;
        int missCountAfter;
    };
    // The count after continuing is the goal minus three, but not below zero. A goal of 5 goes
    // from 5 misses to 2, which leaves three more, while a goal of 2 goes to 0, which leaves both.
    for (const Case c : {Case{5, 2}, Case{3, 0}, Case{2, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.goal);
        auto level = Variant("levels/Level_01.json");
        level->MissCountGoal = c.goal;
        Start({level});
        reactor->Play();
        // One hit is scored first, to show that continuing takes back misses only and leaves the
        // hit count alone.
        Strike(Gap());
        Settle();
        for (int i = 0; i < c.goal; ++i) {
            Strike(FingerBase(2));
            Settle();
        }
        ASSERT_EQ(Count("Lost"), 1);
        reactor->SetupContinue();
        EXPECT_EQ(reactor->MissCount(), c.missCountAfter);
        EXPECT_EQ(reactor->HitCount(), 1);
        EXPECT_FALSE(reactor->IsLevelDecided());
        // SetupContinue only restores the state. The weapon does not travel again until Play is
        // called.
        EXPECT_FALSE(reactor->WanderTween().IsPlaying());
        EXPECT_FLOAT_EQ(weapon->Position().y, carrier->Position().y);
        reactor->Play();
        EXPECT_TRUE(reactor->WanderTween().IsPlaying());
        Strike(FingerBase(2));
        EXPECT_EQ(reactor->MissCount(), c.missCountAfter + 1);
        Settle();
        reactor->Dispose();
        generator->Dispose();
        reactor.reset();
        generator.reset();
        Tick(Frame);
        // The event list outlives a Start, and the check for exactly one Lost would otherwise also
        // count the previous pass.
        ClearEvents();
    }
}

TEST_F(GameplayReactorTest, PlayResetsTheSpeedUpAndFiresPlayingLast) {
    auto level = Variant("levels/Level_01.json");
    level->WanderDurationPercentageIncrement = 0.2f;
    // High enough that three hits do not decide the level.
    level->HitCountGoal = 10;
    Start({level});
    reactor->Play();
    for (int i = 0; i < 3; ++i) {
        Strike(Gap());
        Settle();
    }
    // The increments add up and do not compound: 1 + 3 * 0.2 = 1.6, where compounding would give
    // 1.728.
    EXPECT_NEAR(reactor->RotationTween().TimeScale(), 1.6f, 1e-5f);
    ClearEvents();
    reactor->Play();
    EXPECT_FLOAT_EQ(reactor->RotationTween().TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(reactor->WanderTween().TimeScale(), 1.f);
    EXPECT_EQ(Events(), Strings{"Playing"});
}

TEST_F(GameplayReactorTest, AlternativeLevelsRestUntilTheFirstStrike) {
    Start("levels/Level_04.json");
    const Engine::Vector3 start = carrier->Position();
    reactor->Play();
    // Play still announces itself here, and only the travelling is held back.
    EXPECT_EQ(Events().back(), "Playing");
    Tick(2.f);
    EXPECT_EQ(carrier->Position(), start);
    EXPECT_FALSE(reactor->WanderTween().IsPlaying());
}

TEST_F(GameplayReactorTest, TheHammerIsRaisedAgainAfterSetUpAndContinue) {
    auto level = Variant("levels/Level_06.json");
    level->MissCountGoal = 1;
    Start({level});
    // Taken before Play, so this is the pose that the generator and the reactor set up.
    const Engine::Quaternion raised = hammerPivot->LocalRotation();
    reactor->Play();
    Strike(FingerBase(1));
    Settle();
    ASSERT_EQ(Count("Lost"), 1);
    // The deciding strike has no return: the hammer stays down.
    EXPECT_NEAR(glm::angle(hammerPivot->LocalRotation()), 0.f, 1e-3f);
    reactor->SetupContinue();
    EXPECT_NEAR(glm::dot(hammerPivot->LocalRotation(), raised), 1.f, 1e-4f);

    Strike(FingerBase(1));
    Settle();
    generator->GenerateCurrentLevel();
    // A quaternion and its negation describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(hammerPivot->LocalRotation(), raised)), 1.f, 1e-4f);
}

TEST_F(GameplayReactorTest, NailLevelsCastASphereAndTheDecidingBlowStopsAtTheNail) {
    auto level = Variant("levels/Level_06.json");
    level->HitCountGoal = 1;
    Start({level});
    reactor->Play();
    auto nails = generator->Nails()->GetComponentsInChildren<Gameplay::Interaction::Nail>();
    ASSERT_EQ(nails.size(), 3u);
    const Engine::Vector3 nail = nails[0]->GetTransform().Position();
    ClearEvents();
    // Off-centre by less than the sphere's radius still meets the nail.
    StrikeAt(nail.x + 0.3f, nail.z);
    // This blow fires no Hit, so the goal of one is still open and the next blow can decide the
    // level. A hammer blow also sends no SharpAttacking.
    EXPECT_EQ(Events(), (Strings{"NailInteracted", "Interacted"}));
    Settle();
    ClearEvents();
    // Only x and z of the saved position are used, so it does not matter that the first blow has
    // sunk the nail.
    StrikeAt(nail.x, nail.z);
    Settle();
    EXPECT_EQ(Events(), (Strings{"NailInteracted", "Interacted", "Hit", "Win"}));
    // Stopped at the struck head, not half a unit below it.
    EXPECT_GT(weapon->Position().y, 0.f);
}

}  // namespace
