/*
 * Steps single tweens through the process-wide manager with chosen frame times and checks the
 * values they write, the callbacks they fire and the state their handles report. A tween takes its
 * start value at its first update and then writes eased values until it completes, is killed or
 * loses its target or link. Many tweens write to locals by reference, so tests that loop over
 * cases call KillAll before those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "core/Log.h"

using namespace Engine;

namespace {

constexpr float Eps = 1e-4f;

// The remainder lies between -180 and 180, so angles that differ by whole turns compare as equal:
// 359.99 against 0 gives 0.01, not 359.99.
float AngleGap(float a, float b) {
    return std::fabs(std::remainder(a - b, 360.f));
}

// Scaled and unscaled frame times are separate, so a row can stop game time while real time goes
// on.
struct TimingCase {
    const char* name;
    float duration, delay, timeScale;
    bool ignoreTimeScale;
    float scaledDt, unscaledDt;
    int expectedFrames;  // updates until complete; 0 = never within 50
};

class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, CompletesAfterTheRightAmountOfItsTime) {
    // Each frame advances a tween by the frame time of its clock times its own time scale: 5 s at
    // scale 10 moves 1 s per 0.1 s frame and takes 5 frames. A delay adds to the duration, so 0.5
    // + 0.5 s takes 10.
    const TimingCase cases[] = {
        {"plain", 1.f, 0.f, 1.f, false, 0.1f, 0.1f, 10},
        {"delay then duration", 0.5f, 0.5f, 1.f, false, 0.1f, 0.1f, 10},
        {"own time scale", 1.f, 0.f, 2.f, false, 0.1f, 0.1f, 5},
        {"cancel speed-up of 10", 5.f, 0.f, 10.f, false, 0.1f, 0.1f, 5},
        {"real time while game time stands", 1.f, 0.f, 1.f, true, 0.f, 0.1f, 10},
        {"scaled while game time stands", 1.f, 0.f, 1.f, false, 0.f, 0.1f, 0},
        {"zero duration: on the next update", 0.f, 0.f, 1.f, false, 0.016f, 0.016f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool completed = false;
        Tween t = Tweens::Float(0.f, 1.f, c.duration, [](float) {})
                      .SetDelay(c.delay)
                      .SetUpdate(c.ignoreTimeScale)
                      .OnComplete([&] { completed = true; });
        t.SetTimeScale(c.timeScale);
        int frames = 0;
        // The cap ends the row whose clock stands still; that row then counts as 0 below.
        while (!completed && frames < 50) {
            TweenManager::Instance().Update(c.scaledDt, c.unscaledDt);
            ++frames;
        }
        EXPECT_EQ(completed ? frames : 0, c.expectedFrames);
        EXPECT_EQ(t.IsActive(), !completed);
        // The row that never completes leaves a live tween whose callback refers to this pass's
        // flag, so it must go before the next row updates the manager.
        Tweens::KillAll();
    }
}

TEST_F(TweenTiming, FixedTweensAdvanceOnlyInFixedSteps) {
    float value = 0.f;
    Tweens::Float(0.f, 1.f, 1.f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    // A whole second of normal updates would finish this tween if it listened to them; the value
    // stays at exactly 0 because the setter has not run.
    Frames(10, 0.1f);
    EXPECT_EQ(value, 0.f);
    for (int i = 0; i < 25; ++i) TweenManager::Instance().FixedUpdate(0.02f);
    EXPECT_NEAR(value, 0.5f, Eps);
}

TEST_F(TweenTiming, ValuesFollowTheEaseAndTheDefaultEase) {
    float linear = 0.f, byDefault = 0.f, curve = 0.f;
    Tweens::Float(0.f, 10.f, 1.f, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    Tweens::Float(0.f, 10.f, 1.f, [&](float v) { byDefault = v; });  // OutQuad
    Tweens::Float(0.f, 10.f, 1.f, [&](float v) {
        curve = v;
    }).SetEase(AnimationCurve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}}));
    Frames(5, 0.1f);
    // Halfway, linear gives 5, OutQuad gives 10 * (1 - 0.5 * 0.5) = 7.5, and the curve is at its
    // middle key of 1, which gives 10.
    EXPECT_NEAR(linear, 5.f, Eps);
    EXPECT_NEAR(byDefault, 7.5f, Eps);
    EXPECT_NEAR(curve, 10.f, Eps);

    // The new default applies to the tween created after it: linear gives 3 at 0.3 s, where
    // OutQuad would give 5.1. The fixture sets OutQuad again for the next test.
    Tweens::SetDefaultEase(Ease::Linear);
    float later = 0.f;
    Tweens::Float(0.f, 10.f, 1.f, [&](float v) { later = v; });
    Frames(3, 0.1f);
    EXPECT_NEAR(later, 3.f, Eps);
}

TEST_F(TweenTiming, LoopsRestartBounceOrAccumulate) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // every 0.5 s of a 1 s linear 0 -> 1 tween
    };
    // At a loop boundary Restart shows the start of the next round, Yoyo its turning point, and
    // Incremental carries on from the end reached, so its second round runs from 1 to 2. Finished
    // tweens hold their last value.
    const Case cases[] = {
        {LoopType::Restart, 3, {0.5f, 0.f, 0.5f, 0.f, 0.5f, 1.f, 1.f}},
        {LoopType::Yoyo, -1, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 0.5f}},
        {LoopType::Incremental, 2, {0.5f, 1.f, 1.5f, 2.f, 2.f, 2.f, 2.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        float value = -1.f;
        int steps = 0;
        Tweens::Float(0.f, 1.f, 1.f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Frame(0.5f);
            seen.push_back(value);
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], Eps) << "sample " << i;
        // The seven samples span 3.5 s, in which the endless tween finishes three whole rounds.
        // For the finite ones the last round counts as a step too.
        EXPECT_EQ(steps, c.loops < 0 ? 3 : c.loops);
        Tweens::KillAll();
    }
}

TEST_F(TweenTiming, KillCompleteAndDeadHandles) {
    std::vector<std::string> log;
    float value = 0.f;
    auto make = [&](const char* name) {
        return Tweens::Float(0.f, 1.f, 1.f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .OnComplete([&, name] { log.push_back(std::string(name) + " complete"); })
            .OnKill([&, name] { log.push_back(std::string(name) + " killed"); });
    };
    Tween a = make("a");
    Frame(0.25f);
    // A plain Kill leaves the value where it is and reports the kill without a completion.
    a.Kill();
    EXPECT_NEAR(value, 0.25f, Eps);

    Tween b = make("b");
    Frame(0.25f);
    b.Kill(true);
    EXPECT_NEAR(value, 1.f, Eps);

    Tween endless = make("endless").SetLoops(-1, LoopType::Yoyo);
    Frame(0.25f);
    // An endless tween has no end to jump to, so Kill(true) acts like a plain Kill: the value
    // stays at 0.25 and no completion is logged.
    endless.Kill(true);
    EXPECT_NEAR(value, 0.25f, Eps);

    Tween c = make("c");
    // Complete works before the first update as well. It logs the completion and then the kill,
    // since a completed tween is also removed.
    c.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"a killed", "b complete", "b killed", "endless killed",
                                             "c complete", "c killed"}));

    // Dead handles are inert, also once their slot serves a new tween.
    Tween fresh = Tweens::Float(0.f, 1.f, 1.f, [](float) {});
    for (Tween dead : {a, b, c}) {
        EXPECT_FALSE(dead.IsActive());
        dead.Kill(true);
        dead.Pause();
        dead.SetTimeScale(5.f);
        dead.Restart();
        EXPECT_EQ(dead.TimeScale(), 1.f);
    }
    // A call that leaked through a dead handle would show up here: Kill in IsActive, Pause in
    // IsPlaying and SetTimeScale in the value 5.
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.TimeScale(), 1.f);
    // A default-constructed handle refers to no tween, and its calls do nothing.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTiming, PausePlayRestartAndRewind) {
    float value = 0.f;
    Tween t = Tweens::Float(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    t.Pause();
    Frame(0.5f);
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frame(0.5f);
    EXPECT_NEAR(value, 0.5f, Eps);
    // Restart writes the start value without waiting for an update and keeps playing. Rewind also
    // goes back but leaves the tween paused, which is why the next frame does not move it until
    // TogglePause.
    t.Restart();
    EXPECT_NEAR(value, 0.f, Eps);  // start values at once
    Frame(0.25f);
    EXPECT_NEAR(value, 0.25f, Eps);
    t.Rewind();
    Frame(0.5f);
    EXPECT_NEAR(value, 0.f, Eps);
    t.TogglePause();
    Frame(0.5f);
    EXPECT_NEAR(value, 0.5f, Eps);
}

TEST_F(TweenTiming, StartValuesAreTakenWhenATweenFirstRuns) {
    // A layer's show: set the scale at once by a zero-length tween, then tween it back to 1.
    Transform& layer = NewTransform("layer");
    Tweens::Scale(layer, 1.15f, 0.f);
    Tweens::Scale(layer, 1.f, 0.25f).SetEase(Ease::Linear);
    // Both tweens first run in this zero-length frame, and the earlier one has to write 1.15
    // before the later one reads its start. Halfway from 1.15 to 1 is then 1.075; a start read at
    // creation would give 1 throughout.
    Frame(0.f);
    EXPECT_NEAR(layer.LocalScale().x, 1.15f, Eps);
    Frame(0.125f);
    EXPECT_NEAR(layer.LocalScale().x, 1.075f, Eps);

    // Restart goes back to the value taken at the first run, not the current one.
    Transform& weapon = NewTransform("weapon");
    weapon.SetLocalPosition({0, 2, 0});
    Tween wobble = Tweens::LocalMoveY(weapon, 3.f, 1.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // Paused before its first update, the tween has not taken a start value yet, so it picks up
    // 2.5 and not the 2 it was created at.
    wobble.Pause();
    weapon.SetLocalPosition({0, 2.5f, 0});
    wobble.Play();
    Frame(1.f);
    EXPECT_NEAR(weapon.LocalPosition().y, 3.f, Eps);
    wobble.Restart();
    EXPECT_NEAR(weapon.LocalPosition().y, 2.5f, Eps);
}

TEST_F(TweenTiming, CompletionSetAfterCreationRunsForAZeroLengthDrop) {
    Transform& weapon = NewTransform();
    weapon.SetPosition({1, 5, 2});
    int ended = 0;
    Tweens::MoveY(weapon, 0.f, 0.f).OnComplete([&] { ++ended; });
    // Even a zero-length tween waits for the next update. If it ran inside MoveY, the completion
    // callback chained after it would be attached too late.
    EXPECT_EQ(ended, 0);
    Frame(0.016f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(weapon.Position(), Vector3(1, 0, 2));
}

TEST_F(TweenTiming, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform& carrier = NewTransform("carrier");
    Transform& weapon = scene.CreateGameObject("weapon", &carrier).GetTransform();
    carrier.SetPosition({0, 4, 0});
    Tweens::Move(carrier, {10, 4, 0}, 1.f).SetEase(Ease::Linear);
    Tweens::MoveY(weapon, 0.f, 1.f).SetEase(Ease::Linear);
    Frame(0.5f);
    // The weapon rides on the carrier, so its x comes from the parent, while its own tween takes y
    // from 4 to 0. A tween that wrote back all three axes from its start would hold x at 0.
    EXPECT_NEAR(weapon.Position().x, 5.f, Eps);
    EXPECT_NEAR(weapon.Position().y, 2.f, Eps);
}

TEST_F(TweenTiming, ADestroyedTargetOrLinkStopsTheTweenUntouched) {
    LogCapture capture;
    Transform& target = NewTransform("target");
    GameObject& screen = scene.CreateGameObject("screen");
    std::vector<std::string> log;
    // This tween is tied to the transform it moves. The float tween below has no target object, so
    // its lifetime comes from SetLink.
    Tween onTarget =
        Tweens::LocalMoveX(target, 10.f, 1.f).OnComplete([&] { log.push_back("target complete"); });
    float linkedValue = 0.f;
    Tween linked =
        Tweens::Float(0.f, 1.f, 1.f, [&](float v) { linkedValue = v; }).SetLink(screen).OnComplete([&] {
            log.push_back("linked complete");
        });
    Frame(0.5f);
    const float before = linkedValue;
    Engine::Destroy(&target.GetGameObject());
    Engine::Destroy(&screen);
    scene.ProcessDestroyQueue();
    // These frames bring the total to 1.5 s, past both durations, so a surviving tween would have
    // completed and logged.
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_FALSE(onTarget.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(linkedValue, before);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
}

TEST_F(TweenTiming, ChangesMadeByCallbacksDuringAnUpdateAreSafe) {
    std::vector<std::string> log;
    // Declared before it is assigned so that the callback can capture the handle by reference and
    // see the finished value when it runs.
    Tween self;
    self = Tweens::Float(0.f, 1.f, 0.1f, [](float) {}).OnComplete([&] {
        log.push_back("done");
        self.Kill();  // already finishing: nothing more
        Tweens::DelayedCall(
            0.f, [&] { log.push_back("made in a callback"); }, false);
    });
    Tween other = Tweens::Float(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&] {
        log.push_back("other");
        other.Kill();
    });
    Frame(0.1f);
    // The call created inside the callback has no delay, yet it waits for the next update: tweens
    // added during an update do not join it.
    EXPECT_EQ(log, (std::vector<std::string>{"done", "other"}));
    Frame(0.1f);
    EXPECT_EQ(log.back(), "made in a callback");
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTiming, DelayedCallsRunInRealTimeAndCanBeCancelled) {
    int entered = 0;
    Time::SetTimeScale(0.f);
    // Without a third argument the call counts unscaled time, so it fires although game time
    // stands still.
    Tween pending = Tweens::DelayedCall(1.f, [&] { ++entered; });
    Tween cancelled = Tweens::DelayedCall(1.f, [&] { entered += 10; });
    TweenManager::Instance().Update(0.f, 0.5f);
    cancelled.Kill();
    TweenManager::Instance().Update(0.f, 0.5f);
    // The cancelled call would have added 10, so the sum shows which of the two ran.
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(pending.IsActive());
    Time::SetTimeScale(1.f);
}

TEST_F(TweenTiming, CallbackErrorsAreLoggedAndTheOthersRunOn) {
    LogCapture capture;
    float value = 0.f;
    Tweens::DelayedCall(
        0.1f, [] { throw std::runtime_error("handler failed"); }, false);
    Tweens::Float(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frame(0.1f);
    // The throwing call was created first, so this value shows that the same update went on to the
    // next tween.
    EXPECT_NEAR(value, 0.1f, Eps);
    EXPECT_TRUE(capture.Contains("Unhandled error in a tween callback: handler failed", LogLevel::Error));
}

// An Alpha and SetAlpha pair is enough for Fade.
struct Group {
    float alpha = 1.f;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};
// GetColor and SetColor are enough for Fade and ColorTo. The channels start out different, so a
// fade that disturbed them would show.
struct Tinted {
    Color color{0.2f, 0.4f, 0.6f, 1.f};
    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
};

TEST_F(TweenTiming, FadesTouchOnlyAlphaAndColourTweensAllChannels) {
    Group group;
    Tinted image, material;
    auto shared = std::make_shared<Tinted>();
    Tweens::Fade(group, 0.f, 1.f).SetEase(Ease::Linear);
    Tweens::Fade(image, 0.f, 1.f).SetEase(Ease::Linear);
    Tweens::ColorTo(material, Color(1, 1, 1, 0), 1.f).SetEase(Ease::Linear);
    Tween released = Tweens::Fade(shared, 0.f, 1.f);
    Frame(0.5f);
    // The tween must not keep its target alive: once the last owner lets go, the next update ends
    // it.
    shared.reset();
    Frame(0.1f);
    // After 0.6 s the alpha is 1 - 0.6 = 0.4, and the red channel of the colour tween is 0.2 + 0.8
    // * 0.6 = 0.68.
    EXPECT_NEAR(group.alpha, 0.4f, Eps);
    EXPECT_NEAR(image.color.a, 0.4f, Eps);
    EXPECT_NEAR(image.color.r, 0.2f, Eps);
    EXPECT_NEAR(material.color.r, 0.2f + 0.8f * 0.6f, Eps);
    EXPECT_FALSE(released.IsActive());
}

TEST_F(TweenTiming, RotationsTakeTheWayTheirModeSays) {
    Transform& hammer = NewTransform("hammer");
    hammer.SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(hammer, {0, 0, 10}, 1.f).SetEase(Ease::Linear);  // the short way, through 0
    Transform& rays = NewTransform("rays");
    Tweens::LocalRotate(rays, {0, 0, -360}, 1.f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Transform& swing = NewTransform("swing");
    swing.SetLocalEulerAngles({0, 30, 0});
    Tweens::LocalRotate(swing, {0, 60, 0}, 1.f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // At half time the hammer has turned 10 of its 20 degrees, from 350 to 360. The rays are at
    // -180, which a shortest-way mode would never reach, since -360 equals no turn. The swing adds
    // to its start: 30 + 30 = 60.
    Frame(0.5f);
    EXPECT_LT(AngleGap(hammer.LocalEulerAngles().z, 0.f), 0.01f);
    EXPECT_LT(AngleGap(rays.LocalEulerAngles().z, 180.f), 0.01f);
    EXPECT_LT(AngleGap(swing.LocalEulerAngles().y, 60.f), 0.01f);
    Frame(0.25f);
    // Three quarters of -360 is -270, the same angle as 90.
    EXPECT_LT(AngleGap(rays.LocalEulerAngles().z, 90.f), 0.01f);
    Frame(0.75f);  // swing at its far end and back halfway
    EXPECT_LT(AngleGap(swing.LocalEulerAngles().y, 60.f), 0.01f);
    EXPECT_LT(AngleGap(hammer.LocalEulerAngles().z, 10.f), 0.01f);
}

TEST_F(TweenTiming, PathsRunFromTheCurrentPositionThroughEveryPointAtConstantSpeed) {
    Transform& carrier = NewTransform("carrier");
    carrier.SetPosition({0, 3, 0});
    const std::vector<Vector3> points = {{0, 3, 0}, {4, 3, 0}, {4, 3, 4}, {0, 3, 4}};
    std::vector<Vector3> seen;
    Tween pass = Tweens::Path(carrier, points, 3.f, PathType::CatmullRom, PathMode::Full3D, 10)
                     .SetEase(Ease::Linear)
                     .OnUpdate([&] { seen.push_back(carrier.Position()); });
    for (int i = 0; i < 300; ++i) Frame(0.01f);
    // Each of the 300 updates reports once, the completing one included. This has to be an ASSERT
    // because the code below reads seen.back().
    ASSERT_EQ(seen.size(), 300u);
    EXPECT_FALSE(pass.IsActive());
    EXPECT_NEAR(glm::distance(seen.back(), points.back()), 0.f, Eps);
    for (const auto& p : points) {
        float nearest = 1e9f;
        for (const auto& s : seen) nearest = std::min(nearest, glm::distance(s, p));
        // The first sample comes after one frame, so the start point itself is not among them.
        // Three sides of 4 units over 300 frames make about 0.04 per frame, which this limit
        // leaves room for.
        EXPECT_LT(nearest, 0.06f) << p.x << "," << p.z;
    }
    std::vector<float> steps;
    for (std::size_t i = 1; i < seen.size(); ++i) steps.push_back(glm::distance(seen[i - 1], seen[i]));
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*hi / *lo, 1.25f);  // even speed, corners included
    for (const auto& s : seen) EXPECT_NEAR(s.y, 3.f, Eps);
}

}  // namespace
