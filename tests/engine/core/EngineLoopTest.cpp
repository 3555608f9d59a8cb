/*
 * Checks how EngineLoop orders the phases of a frame, advances the clock and hands out input.
 * Recorder systems and the Ticker component append to one shared log, so the order of their calls
 * can be compared as a single list. The frame's length is passed to Tick by hand, which makes the
 * results independent of the machine's speed. The log, Time and Input are global and are cleared
 * before each test.
 */
#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/Input.h"
#include "core/Scene.h"
#include "core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
std::vector<std::string> g_log;

struct Recorder : IEngineSystem {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    int fixedSteps = 0;
    void OnInput() override { g_log.push_back(name + ".input"); }
    void OnPointerRouting() override { g_log.push_back(name + ".routing"); }
    void OnUpdate() override { g_log.push_back(name + ".update"); }
    void OnFixedUpdate() override {
        // Counted and not logged, so the list of phases does not depend on how many fixed steps a
        // tick happens to run.
        ++fixedSteps;
        // Inside a fixed step DeltaTime reads as the step's length, not the frame's.
        EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
    }
    void OnLateUpdate() override { g_log.push_back(name + ".late"); }
    void OnRender() override { g_log.push_back(name + ".render"); }
};

struct Ticker : Component {
    void Update() override { g_log.push_back("component.update"); }
    void LateUpdate() override { g_log.push_back("component.late"); }
    void OnDestroy() override { g_log.push_back("component.destroyed"); }
};
}  // namespace

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        Time::Reset();
        Input::Reset();
    }
    void TearDown() override {
        Time::Reset();
        Input::Reset();
    }
};

TEST_F(EngineLoopTest, PhasesRunInOrderAroundTheComponents) {
    EngineLoop loop;
    // Constructing a loop is enough to make it the current one and its scene the active one.
    EXPECT_EQ(EngineLoop::Current(), &loop);
    EXPECT_EQ(Scene::Active(), &loop.GetScene());
    Recorder tweens("tweens"), tasks("tasks"), after("after");
    // Added before tasks but with a higher number, so the expected list shows that the number
    // decides and not the order of adding. ComponentsOrder + 1 places the third system just behind
    // the components.
    loop.AddSystem(tweens, 200);
    loop.AddSystem(tasks, 100);
    loop.AddSystem(after, EngineLoop::ComponentsOrder + 1);
    GameObject& go = loop.GetScene().CreateGameObject("go");
    go.AddComponent<Ticker>();
    // Destruction is put off: the component still gets Update and LateUpdate in this tick, and
    // goes after the late phase but before rendering.
    Destroy(&go);
    loop.Tick(0.016f);
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "tasks.input", "tweens.input", "after.input", "tasks.routing", "tweens.routing",
                         "after.routing", "tasks.update", "tweens.update", "component.update", "after.update",
                         "tasks.late", "tweens.late", "component.late", "after.late", "component.destroyed",
                         "tasks.render", "tweens.render", "after.render"}));
    loop.RemoveSystem(tweens);
    g_log.clear();
    loop.Tick(0.016f);
    // A search backwards from position 0 can match only at the start, so this counts the entries
    // beginning with the removed system's name.
    EXPECT_EQ(std::count_if(g_log.begin(), g_log.end(), [](auto& s) { return s.rfind("tweens", 0) == 0; }),
              0);
}

TEST_F(EngineLoopTest, ClockScalesGameTimeAndAccumulatesFixedSteps) {
    EngineLoop loop;
    Recorder physics("physics");
    loop.AddSystem(physics, 300);
    Time::SetFixedDeltaTime(0.02f);
    loop.Tick(0.05f);  // two steps, 0.01 carried over
    EXPECT_EQ(physics.fixedSteps, 2);
    // The 0.01 carried over and this 0.01 make up one more step of 0.02.
    loop.Tick(0.01f);
    EXPECT_EQ(physics.fixedSteps, 3);

    Time::SetTimeScale(0.f);  // a paused game: real time goes on, game time and physics stop
    loop.Tick(1.f);
    EXPECT_EQ(physics.fixedSteps, 3);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.f);
    // Real time is 0.05 + 0.01 + 1 = 1.06 seconds; game time leaves out the paused second and
    // stays at 0.06.
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.06f, 1e-5);
    EXPECT_NEAR(Time::GameTime(), 0.06, 1e-5);

    Time::SetTimeScale(1.f);
    loop.Tick(10.f);  // a long stall catches up a bounded number of steps
    // Ten seconds would be 500 steps. The bound allows the 3 already run, as many as fit in
    // MaximumDeltaTime, and one more for rounding or a carried remainder.
    EXPECT_LE(physics.fixedSteps, 3 + int(loop.MaximumDeltaTime() / 0.02f) + 1);
    // All four ticks count as frames, the paused one included.
    EXPECT_EQ(Time::FrameCount(), 4);
}

TEST_F(EngineLoopTest, InputEventsReachTheFrameAfterTheyArePushed) {
    EngineLoop loop;
    struct Router : IEngineSystem {
        std::vector<PointerEvent> seen;
        // Takes a copy, because the list belongs to the current frame and is empty again in the
        // next.
        void OnPointerRouting() override { seen = Input::Events(); }
    } router;
    loop.AddSystem(router, 0);
    Input::PushDown(0, {10, 20});
    Input::PushMove(0, {12, 22});
    // Pushed events wait until a frame begins, so nothing shows up before the tick.
    EXPECT_TRUE(Input::Events().empty());
    loop.Tick(0.016f);
    ASSERT_EQ(router.seen.size(), 2u);
    EXPECT_EQ(router.seen[1].type, PointerEventType::Move);
    EXPECT_EQ(router.seen[1].position, Vector2(12, 22));
    loop.Tick(0.016f);
    EXPECT_TRUE(router.seen.empty());
}

TEST_F(EngineLoopTest, WithMultiTouchOffASecondFingerProducesNoPress) {
    Input::SetMultiTouchEnabled(false);
    Input::PushDown(1, {0, 0});
    Input::PushDown(2, {5, 5});  // ignored while the first is down
    // The ignored finger's move and release are dropped along with its press, so no Up arrives
    // without a Down.
    Input::PushMove(2, {6, 6});
    Input::PushUp(2, {6, 6});
    Input::PushUp(1, {0, 0});
    Input::PushDown(2, {7, 7});  // the first is up: now it counts
    // Makes the queued events visible without running a loop.
    Input::BeginFrame();
    std::vector<std::pair<PointerEventType, int>> got;
    for (auto& e : Input::Events()) got.push_back({e.type, e.pointerId});
    EXPECT_EQ(got, (std::vector<std::pair<PointerEventType, int>>{
                       {PointerEventType::Down, 1}, {PointerEventType::Up, 1}, {PointerEventType::Down, 2}}));

    Input::Reset();
    // Reset has turned multi-touch on again, so both fingers count, and the count is up to date
    // without a new frame.
    Input::PushDown(1, {0, 0});
    Input::PushDown(2, {5, 5});
    EXPECT_EQ(Input::PointerCount(), 2);
}
