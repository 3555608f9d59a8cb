/*
 * Exercises coroutine tasks against the process-wide scheduler, with each frame stepped by hand so
 * that timing is exact. A task runs at once up to its first wait, and later updates resume it. The
 * tests count frames, checks and resumptions, and follow results, errors and cancellation from one
 * task to another. Resetting the scheduler after each test keeps leftover waits out of the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "tasks/Task.h"
#include "tasks/Tasks.h"

using namespace Engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    void TearDown() override { TaskScheduler::Instance().Reset(); }
    // Takes game time first and real time second; the one-argument form makes them equal.
    static void Frame(float dt, float unscaled) { TaskScheduler::Instance().Update(dt, unscaled); }
    static void Frame(float dt) { Frame(dt, dt); }
};

struct DelayCase {
    float seconds;
    bool ignoreTimeScale;
    float timeScale;  // game time per real second in every frame
    int framesOf100ms;
};

TEST_F(TaskTest, DelayCountsScaledOrRealTimeFromTheNextUpdate) {
    // Traced with frames of 0.1 real seconds: at half speed each adds 0.05, so 0.3 needs 6.
    // Ignoring the scale, 0.3 takes 3 even with game time stopped. A wait of 0.25 ends in the
    // third frame, at 0.3, and a wait of 0 still takes one update.
    const DelayCase cases[] = {
        {0.3f, false, 1.f, 3},  {0.3f, false, 0.5f, 6}, {0.3f, true, 0.f, 3},
        {0.25f, false, 1.f, 3}, {0.f, false, 1.f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seconds << "s ignore=" << c.ignoreTimeScale << " scale=" << c.timeScale);
        int frames = 0;
        bool done = false;
        // The lambda is kept in a variable because a coroutine reads its captures from the lambda
        // object, which must outlive every resumption.
        auto body = [&]() -> Task<> {
            co_await Tasks::Delay(c.seconds, c.ignoreTimeScale);
            done = true;
        };
        auto task = body();
        // The cap turns a delay that never ends into a failed comparison instead of a hang.
        while (!done && frames < 100) {
            Frame(0.1f * c.timeScale, 0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesOf100ms);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(TaskTest, RunsAtOnceUntilItsFirstWaitAndWaitUntilChecksOncePerFrame) {
    std::vector<std::string> log;
    bool ready = true;
    int checks = 0;
    auto body = [&]() -> Task<int> {
        log.push_back("start");
        co_await Tasks::WaitUntil([&] {
            ++checks;
            return ready;
        });
        log.push_back("ready");
        co_return 42;
    };
    auto task = body();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // not checked before the first update
    EXPECT_EQ(checks, 0);
    Frame(0.016f);
    EXPECT_EQ(checks, 1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);

    ready = false;
    checks = 0;
    // The condition is true at checks 1 and 2 and false at 3, which ends the wait. The two
    // remaining frames must add no further check.
    auto waitBody = [&]() -> Task<> { co_await Tasks::WaitWhile([&] { return ++checks < 3; }); };
    auto waiting = waitBody();
    for (int i = 0; i < 5; ++i) Frame(0.016f);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(TaskTest, AWaitBegunDuringAnUpdateIsFirstCheckedNextFrame) {
    int frame = 0;
    std::vector<int> resumedAt;
    auto body = [&]() -> Task<> {
        co_await Tasks::NextFrame();
        resumedAt.push_back(frame);
        co_await Tasks::WaitUntil([] { return true; });
        resumedAt.push_back(frame);
    };
    auto task = body();
    // Frame 1 resumes the task, which starts its second wait inside that same update. That
    // condition is already true but is first looked at in frame 2, so a chain of waits cannot run
    // through in one update.
    for (frame = 1; frame <= 3; ++frame) Frame(0.016f);
    EXPECT_EQ(resumedAt, (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, AwaitedTasksPassResultsAndErrorsToTheirAwaiter) {
    auto child = [](int v) -> Task<int> {
        co_await Tasks::NextFrame();
        if (v < 0) throw std::runtime_error("negative");
        co_return v * 2;
    };
    std::string outcome;
    auto body = [&]() -> Task<> {
        int a = co_await child(1);
        int b = co_await Tasks::FromResult(10);  // completes at once: no suspension
        outcome = std::to_string(a + b);
        try {
            co_await child(-1);
        } catch (const std::runtime_error& e) {
            outcome += std::string(" ") + e.what();
        }
    };
    auto parent = body();
    // The first frame finishes child(1) with 2, adds the ready 10 to make 12, and starts
    // child(-1). The second lets that child throw, and the error is caught at the await in the
    // parent.
    Frame(0.016f);
    Frame(0.016f);
    EXPECT_EQ(outcome, "12 negative");
    EXPECT_TRUE(parent.IsCompletedSuccessfully());
}

TEST_F(TaskTest, ForgottenTaskErrorsAreLoggedAsUnhandled) {
    LogCapture capture;
    auto late = []() -> Task<> {
        co_await Tasks::Delay(0.1f);
        throw std::runtime_error("no skin with the selected index");
    };
    auto atOnce = []() -> Task<> {
        throw std::runtime_error("at once");
        // Never reached, but it makes the lambda a coroutine, so the exception is stored in the
        // task instead of leaving the call.
        co_return;
    };
    late().Forget();
    atOnce().Forget();
    EXPECT_TRUE(capture.Contains("Unhandled error in a task: at once", LogLevel::Error));
    // Only the delayed task counts: the other one failed and finished during its own call.
    EXPECT_EQ(TaskScheduler::Instance().DetachedTasks(), 1u);
    Frame(0.1f);
    EXPECT_TRUE(
        capture.Contains("Unhandled error in a task: no skin with the selected index", LogLevel::Error));
    EXPECT_EQ(TaskScheduler::Instance().DetachedTasks(), 0u);
}

TEST_F(TaskTest, DroppingAnUnfinishedTaskCancelsItAndWhatItAwaits) {
    bool resumed = false;
    auto inner = [&]() -> Task<> {
        co_await Tasks::Delay(1.f);
        resumed = true;
    };
    auto outer = [&]() -> Task<> {
        co_await inner();
        resumed = true;
    };
    {
        auto running = outer();
        // One wait, not two: the outer task waits for the inner task, and only the inner delay is
        // registered with the scheduler.
        EXPECT_EQ(TaskScheduler::Instance().PendingWaits(), 1u);
    }
    EXPECT_EQ(TaskScheduler::Instance().PendingWaits(), 0u);
    // Two seconds would be enough to end the one-second delay if it were still pending.
    Frame(2.f);
    EXPECT_FALSE(resumed);

    // A forgotten task has no owner in the test that could drop it, so Reset has to cancel it.
    outer().Forget();
    TaskScheduler::Instance().Reset();
    Frame(2.f);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(TaskScheduler::Instance().DetachedTasks(), 0u);
}

TEST_F(TaskTest, CompletionSourceResumesAwaitersInsideTheCallback) {
    TaskCompletionSource<std::string> consent;
    std::vector<std::string> log;
    auto body = [&]() -> Task<> {
        log.push_back("waiting");
        log.push_back(co_await consent.GetTask());
    };
    auto task = body();
    log.push_back("clicked");
    // Setting the result resumes the waiting task before this call returns, with no frame in
    // between, so "accepted" is logged before "after click". Code after such a call must expect
    // the awaiter to have run already.
    EXPECT_TRUE(consent.TrySetResult("accepted"));
    log.push_back("after click");
    // A source completes once; a later result is refused and reported by the return value.
    EXPECT_FALSE(consent.TrySetResult("again"));
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "clicked", "accepted", "after click"}));

    TaskCompletionSource<> failed;
    failed.TrySetException(std::make_exception_ptr(std::runtime_error("sdk failed")));
    auto late = failed.GetTask();  // already complete: no wait
    ASSERT_TRUE(late.IsFaulted());
    // Asking a failed task for its result rethrows the stored exception.
    EXPECT_THROW(late.Result(), std::runtime_error);
}

}  // namespace
