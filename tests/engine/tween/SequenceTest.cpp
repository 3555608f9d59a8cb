/*
 * Builds sequences from child tweens, intervals and callbacks, steps them with the fixture's Frame
 * calls and compares the transforms and callback logs with hand-computed points on the timeline. A
 * sequence takes over the children handed to it: they start, complete and stop through it. The
 * tests cover placement, start values, killing, destroyed targets, loops and the lock on a
 * sequence that has started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "core/Log.h"

using namespace Engine;

namespace {

constexpr float Eps = 1e-4f;

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
    // The attack reaction: grow over the first third, rise for the whole second, shrink over the last third.
    Transform& reaction = NewTransform("reaction");
    reaction.SetLocalScale(Vector3(0.f));
    int returned = 0;
    const float d = 1.f / 3.f;
    // Append puts a tween at the end, Join starts it together with the one appended last, and
    // Insert uses an absolute time. The scale-up covers 0 to 1/3 s, the move 0 to 1 s and the
    // scale-down 2/3 to 1 s, so the whole lasts 1 s and not the sum of 5/3 s.
    Sequence seq =
        Tweens::NewSequence()
            .Append(Tweens::Scale(reaction, 1.f, d).SetEase(Ease::OutBack))
            .Join(Tweens::LocalMoveY(reaction, 300.f, 1.f).SetEase(Ease::InSine))
            .Insert(1.f - d,
                    Tweens::Scale(reaction, 0.f, d).SetEase(Ease::InCirc).OnComplete([&] { ++returned; }));
    EXPECT_NEAR(seq.Duration(), 1.f, Eps);
    Frame(0.1f);
    EXPECT_GT(reaction.LocalScale().x, 0.5f);  // OutBack is quick at first
    Frame(0.3f);
    // At 0.4 s the first scale tween is over and the second has not begun, so the scale rests at 1
    // in the gap. The move is 0.4 of the way through its sine curve.
    EXPECT_NEAR(reaction.LocalScale().x, 1.f, Eps);
    EXPECT_NEAR(reaction.LocalPosition().y, 300.f * (1.f - std::cos(0.4f * 3.14159265f / 2.f)), 0.01f);
    Frame(0.6f);
    EXPECT_NEAR(reaction.LocalScale().x, 0.f, Eps);
    EXPECT_NEAR(reaction.LocalPosition().y, 300.f, Eps);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(seq.IsActive());
    Frames(10, 0.1f);
    EXPECT_EQ(returned, 1);
}

TEST_F(SequenceTest, ChainedTweensOnOnePropertyStartWhereThePreviousEnded) {
    // A table prop's hop, second in line: wait, up, down, squash, spring back.
    Transform& prop = NewTransform("prop");
    prop.SetLocalPosition({0, 1, 0});
    const Vector3 s(2.f);
    prop.SetLocalScale(s);
    GameObject& environment = scene.CreateGameObject("environment");
    // The second move must take its start when its turn comes. Had it read y at creation, it would
    // run from 1 to 1 and the prop would jump down from 1.5.
    Sequence hop = Tweens::NewSequence()
                       .AppendInterval(0.05f)
                       .Append(Tweens::LocalMoveY(prop, 1.5f, 0.1f).SetEase(Ease::OutQuart))
                       .Append(Tweens::LocalMoveY(prop, 1.f, 0.1f).SetEase(Ease::InQuart))
                       .Append(Tweens::Scale(prop, Vector3(s.x * 1.05f, s.y * 0.95f, s.z * 1.05f), 0.2f)
                                   .SetEase(Ease::OutQuint))
                       .Append(Tweens::Scale(prop, s, 0.75f).SetEase(Ease::OutElastic, 1.2f))
                       .SetLink(environment);
    EXPECT_NEAR(hop.Duration(), 1.2f, Eps);
    // The parts end at 0.05, 0.15, 0.25, 0.45 and 1.2 s, and the samples sit on those joints. Both
    // quartic eases are flat where they meet at 0.15 s, so rounding in the summed frame times
    // hardly shifts the value there.
    Frames(15, 0.01f);
    EXPECT_NEAR(prop.LocalPosition().y, 1.5f, Eps);
    Frames(10, 0.01f);
    EXPECT_NEAR(prop.LocalPosition().y, 1.f, Eps);
    Frames(20, 0.01f);
    EXPECT_NEAR(prop.LocalScale().y, s.y * 0.95f, Eps);
    Frame(1.f);
    // Compared exactly: the elastic ease swings around its target, but the last update has to
    // write the end value itself.
    EXPECT_EQ(prop.LocalScale(), s);
    EXPECT_NEAR(prop.LocalPosition().y, 1.f, Eps);
    EXPECT_FALSE(hop.IsActive());
}

TEST_F(SequenceTest, CallbacksAndIntervalsFireAtTheirTimes) {
    std::vector<std::string> log;
    float now = 0.f;
    auto at = [&](const char* name) {
        // The name is captured by copy because it is a parameter of the outer lambda and is gone
        // before the callback runs.
        return [&, name] { log.push_back(std::string(name) + "@" + std::to_string(int(now * 100))); };
    };
    // PrependInterval shifts everything already placed, the inserted callback included: a moves
    // from 0 to 0.5 s, mid from 0.5 to 1 s and b from 1 to 1.5 s. Completion follows b in the same
    // frame.
    Tweens::NewSequence()
        .AppendCallback(at("a"))
        .AppendInterval(1.f)
        .AppendCallback(at("b"))
        .InsertCallback(0.5f, at("mid"))
        .PrependInterval(0.5f)
        .OnComplete(at("complete"));
    for (int i = 0; i < 8; ++i) {
        // The clock moves before the frame, so a callback logs the time at the frame's end. Steps
        // of 0.25 are exact in binary, so the cast to int loses nothing.
        now += 0.25f;
        Frame(0.25f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a@50", "mid@100", "b@150", "complete@150"}));
}

TEST_F(SequenceTest, KillingStopsChildrenWithoutTheirCompletionUnlessAsked) {
    Transform& t = NewTransform();
    std::vector<std::string> log;
    auto build = [&](const char* name) {
        return Tweens::NewSequence()
            .Append(Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear))
            .Append(Tweens::LocalMoveX(t, 2.f, 1.f).SetEase(Ease::Linear).OnComplete([&, name] {
                log.push_back(std::string(name) + " child complete");
            }));
    };
    Sequence a = build("a");
    Frame(0.5f);
    a.Kill();
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, Eps);
    Sequence b = build("b");
    Frame(0.5f);
    // Kill(true) plays the sequence to its end first, so the second child, which has not run yet,
    // still sets x to 2 and reports its completion.
    b.Kill(true);
    EXPECT_NEAR(t.LocalPosition().x, 2.f, Eps);
    EXPECT_EQ(log, (std::vector<std::string>{"b child complete"}));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(SequenceTest, AChildWhoseTargetDiesStopsTheWholeSequence) {
    Transform& reaction = NewTransform("reaction");
    Transform& other = NewTransform("other");
    int returned = 0;
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::LocalMoveX(other, 5.f, 1.f).SetEase(Ease::Linear))
                       .Join(Tweens::Scale(reaction, 0.f, 1.f))
                       .OnComplete([&] { ++returned; });
    Frame(0.5f);
    Engine::Destroy(&reaction.GetGameObject());
    // Destroy only queues the object; it is gone after this call, and the reaction reference must
    // not be used from here on.
    scene.ProcessDestroyQueue();
    Frame(0.1f);
    const float stoppedAt = other.LocalPosition().x;
    Frames(10, 0.1f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(other.LocalPosition().x, stoppedAt);
    // The other child stood at 2.5 when the target died. It may get one more 0.1 s step, to 3,
    // before the sequence notices.
    EXPECT_LE(stoppedAt, 3.f);
}

TEST_F(SequenceTest, SequenceLoopsRestartOrBounce) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // every 0.5 s, two loops of 0 -> 1 over 1 s
    };
    for (const auto& c :
         {Case{LoopType::Restart, {0.5f, 0.f, 0.5f, 1.f}}, Case{LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f}}}) {
        Transform& t = NewTransform();
        int childCompletions = 0;
        Tweens::NewSequence()
            .Append(
                Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++childCompletions; }))
            .SetLoops(2, c.type);
        // On the boundary at 1 s a restarting loop already shows the start of the next round,
        // while the final round rests on its end value.
        for (float expected : c.expected) {
            Frame(0.5f);
            EXPECT_NEAR(t.LocalPosition().x, expected, Eps);
        }
        // Playing backwards does not complete the child again, so the bouncing case counts its
        // forward round alone.
        EXPECT_EQ(childCompletions, 2 - (c.type == LoopType::Yoyo ? 1 : 0));
        Tweens::KillAll();
    }
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Transform& t = NewTransform();
    Tween child = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear);
    Sequence outer = Tweens::NewSequence().AppendInterval(0.5f).Append(child);
    child.Pause();  // ignored: the sequence owns it
    child.Kill();
    Frame(1.f);
    // The interval takes 0.5 s of the 1 s frame and leaves the child half of its length. Had Pause
    // or Kill reached it, x would still be 0.
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, Eps);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1u);
    Sequence late = Tweens::NewSequence().Append(Tweens::LocalMoveX(t, 1.f, 1.f));
    // Even a frame of zero length starts the sequence. The Append below is then refused with a
    // warning, and the duration stays at 1 s instead of growing to 2.
    Frame(0.f);
    LogCapture capture;
    EXPECT_FALSE(late.Append(Tweens::DelayedCall(1.f, [] {})).Duration() > 1.f);  // locked once started
    EXPECT_TRUE(capture.Contains("already started", LogLevel::Warning));
    outer.Kill();
}

}  // namespace
