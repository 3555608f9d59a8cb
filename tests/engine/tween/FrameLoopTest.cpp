/*
 * Ticks an EngineLoop with the task, tween and lifetime systems installed and checks in which
 * order, and by which clock, work runs inside a frame. The order is read from g_log, to which a
 * task, a tween and a component append; the clocks are read from values the tweens write. The last
 * test needs no loop: it reads eases and curves from JSON through FieldReader and checks the
 * errors for bad input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EngineLoop.h"
#include "core/FieldReader.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "rx/LifetimeSystem.h"
#include "tasks/TaskSystem.h"
#include "tasks/Tasks.h"
#include "tween/TweenFields.h"
#include "tween/TweenSystem.h"
#include "tween/Tweens.h"

using namespace Engine;

namespace {

std::vector<std::string> g_log;

struct Probe : Component {
    void Update() override { g_log.push_back("component update"); }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        Time::Reset();
        TaskSystem::Install(loop);
        TweenSystem::Install(loop);
        Rx::LifetimeSystem::Install(loop);
    }
    // The tween manager and the task scheduler outlive a test, and what is left in them may still
    // refer to its locals, so both are emptied here.
    void TearDown() override {
        Tweens::KillAll();
        TaskScheduler::Instance().Reset();
        Time::Reset();
    }
    EngineLoop loop;
};

TEST_F(FrameLoopTest, TasksThenTweensRunInTheUpdatePhaseBeforeComponents) {
    loop.GetScene().CreateGameObject("probe").AddComponent<Probe>();
    bool ready = false;
    // The closure needs a name: the coroutine reaches its captures through it, and a temporary
    // would be gone when the second tick resumes the body.
    auto body = [&]() -> Task<> {
        co_await Tasks::WaitUntil([&] {
            g_log.push_back("condition");
            return ready;
        });
        g_log.push_back("resumed");
    };
    auto task = body();
    Tweens::DelayedCall(0.f, [] { g_log.push_back("tween"); });
    loop.Tick(0.016f);
    ready = true;
    loop.Tick(0.016f);
    // In the second tick the condition is true and the coroutine resumes at once, still ahead of
    // the component. The zero-delay call fired in the first tick and does not repeat.
    EXPECT_EQ(g_log, (std::vector<std::string>{"condition", "tween", "component update", "condition",
                                               "resumed", "component update"}));
}

TEST_F(FrameLoopTest, ScaledRealAndFixedTweensFollowTheirClocks) {
    float scaled = 0.f, real = 0.f, fixed = 0.f;
    Tweens::Float(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(0.f, 1.f, 1.f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Float(0.f, 1.f, 1.f, [&](float v) { fixed = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    // Game time stops at 5 * 0.1 = 0.5 s while real time runs on to 0.8 s. The fixed tween may lag
    // by one step, hence its wider tolerance.
    for (int i = 0; i < 5; ++i) loop.Tick(0.1f);
    Time::SetTimeScale(0.f);  // an interstitial stops game time
    for (int i = 0; i < 3; ++i) loop.Tick(0.1f);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_NEAR(real, 0.8f, 1e-4f);
    EXPECT_NEAR(fixed, 0.5f, 0.021f);  // whole fixed steps of 0.02 s
}

TEST(TweenFieldsTest, DesignersNameEasesAndWriteCurves) {
    Tweens::RegisterFieldTypes();
    struct Settings {
        Ease AttackEase = Ease::Linear;
        AnimationCurve Curve;
    } settings;
    const auto json = nlohmann::json::parse(
        R"({"AttackEase": "OutBack", "Curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}})");
    FieldContext context{"settings/Gameplay.json", "'Settings'"};
    FieldReader reader(json, context);
    reader.Read("AttackEase", settings.AttackEase);
    reader.Read("Curve", settings.Curve);
    EXPECT_EQ(settings.AttackEase, Ease::OutBack);
    // This walk needs contiguous enum values. Each pass expects a value the field does not hold
    // yet, so a Read that did nothing would fail.
    for (int i = int(Ease::Unset); i <= int(Ease::InOutBounce); ++i) {
        const auto named = nlohmann::json{{"AttackEase", Eases::ToString(Ease(i))}};
        FieldReader(named, context).Read("AttackEase", settings.AttackEase);
        EXPECT_EQ(settings.AttackEase, Ease(i));
    }
    EXPECT_NEAR(settings.Curve.Evaluate(1.f), 2.f, 1e-5f);

    const auto bad = nlohmann::json::parse(R"({"AttackEase": "OutBak", "Curve": {"keys": [{"value": 1}]}})");
    FieldReader badReader(bad, context);
    EXPECT_THROW(badReader.Read("AttackEase", settings.AttackEase), AssetError);
    // The message itself is checked here: it has to name both the missing key and the file given
    // in the context.
    try {
        badReader.Read("Curve", settings.Curve);
        ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("has no \"time\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("settings/Gameplay.json"), std::string::npos) << e.what();
    }
}

}  // namespace
