/*
 * Checks how Subject delivers values and how subscriptions end: by Dispose, by the end of the
 * handle's scope, with an owning Object, or through a CompositeDisposable. The tests log handler
 * calls or add them up, so that the final value gives away a missing, extra or misplaced call.
 * Several change the subscriptions while a delivery is running, which is where the order of the
 * handlers matters most.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Handle.h"
#include "rx/CompositeDisposable.h"
#include "rx/Disposable.h"
#include "rx/Subject.h"

using namespace Engine;
using namespace Engine::Rx;

namespace {

// A bare Object whose lifetime the tests can tie subscriptions to.
struct Owner : Object {};

// The value 1 is odd, so the filtered chain stays silent and the log gets a1, c. The value 2
// passes, is turned into "20" and keeps the chain's place between the other two: a2, b20, c.
TEST(SubjectTest, DeliversInSubscriptionOrderThroughOperators) {
    Subject<int> subject;
    std::vector<std::string> log;
    auto a = subject.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    auto b = subject.AsObservable()
                 .Where([](int v) { return v % 2 == 0; })
                 .Select([](int v) { return std::to_string(v * 10); })
                 .Subscribe([&](const std::string& s) { log.push_back("b" + s); });
    auto c = subject.Subscribe([&] { log.push_back("c"); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c", "a2", "b20", "c"}));
}

// The scoped handler counts 1 and ends with its block. The second one survives the move of its
// handle and adds 10, giving 11. Disposing twice is harmless, and the last value reaches nobody.
TEST(SubjectTest, HandleEndsTheSubscriptionWhenDisposedOrDestroyed) {
    Subject<int> subject;
    int calls = 0;
    {
        auto scoped = subject.Subscribe([&] { ++calls; });
        subject.OnNext(0);
    }
    auto kept = subject.Subscribe([&] { calls += 10; });
    Disposable moved = std::move(kept);
    subject.OnNext(0);
    moved.Dispose();
    moved.Dispose();
    subject.OnNext(0);
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_TRUE(moved.IsDisposed());
}

// Value 1 logs first1; the nested value 2 then reaches first and added. Back in the outer
// delivery, added does not hear 1, since it subscribed after that delivery had begun. Value 3
// reaches both.
TEST(SubjectTest, ChangesDuringADeliveryTakeEffectFromTheRightHandler) {
    Subject<int> subject;
    std::vector<std::string> log;
    Disposable late, added;
    auto first = subject.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        if (v == 1) {
            late.Dispose();  // not yet called in this delivery: skipped
            added = subject.Subscribe([&](int w) { log.push_back("added" + std::to_string(w)); });
            subject.OnNext(2);  // nested delivery completes before this handler returns
        }
    });
    late = subject.Subscribe([&](int v) { log.push_back("late" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "added2", "first3", "added3"}));
}

// The exception leaves OnNext and the handlers behind the thrower miss that value. The next OnNext
// must deliver normally, so no trace of the broken delivery may remain.
TEST(SubjectTest, ErrorStopsTheDeliveryAndLeavesTheSubjectUsable) {
    Subject<int> subject;
    int after = 0;
    auto thrower = subject.Subscribe([](int v) {
        if (v == 1) throw std::runtime_error("boom");
    });
    auto next = subject.Subscribe([&] { ++after; });
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    EXPECT_EQ(after, 0);
    subject.OnNext(2);
    EXPECT_EQ(after, 1);
}

TEST(SubjectTest, SubscriptionTiedToAnObjectEndsWithIt) {
    Subject<int> subject;
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> log;
    auto killer = subject.Subscribe([&](int v) {
        log.push_back("killer" + std::to_string(v));
        owner.reset();  // the owner of the next handler dies during this delivery
    });
    // The returned handle is a temporary that would end the subscription at once; AddTo hands its
    // lifetime to the owner instead.
    subject.Subscribe([&](int v) { log.push_back("owned" + std::to_string(v)); }).AddTo(*owner);
    {
        Owner gone;
        subject.Subscribe([&] { log.push_back("gone"); }).AddTo(gone);
    }
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"killer1", "killer2"}));
    // Only the killer remains: both tied subscriptions went with their owners. Its second reset of
    // the empty pointer does nothing.
    EXPECT_EQ(subject.ObserverCount(), 1u);
}

// Two calls of Dispose and the end of the handle's scope still run the action once. A sweep leaves
// a tie alone while its owner lives; after the owner's death the action runs once however many
// sweeps follow, so 1 + 10 = 11.
TEST(DisposableTest, ActionRunsOnceAndTiesAreSweptWhenTheOwnerDies) {
    int runs = 0;
    {
        auto d = Disposable::Create([&] { ++runs; });
        d.Dispose();
        d.Dispose();
    }
    EXPECT_EQ(runs, 1);

    auto owner = std::make_unique<Owner>();
    Disposable::Create([&] { runs += 10; }).AddTo(*owner);
    Disposable::SweepExpiredOwners();
    EXPECT_EQ(runs, 1);
    owner.reset();
    Disposable::SweepExpiredOwners();
    Disposable::SweepExpiredOwners();
    EXPECT_EQ(runs, 11);
}

// Two handlers bring the count to 2 and Clear ends them. The bag then takes a third, which makes
// 3. After Dispose, a subscription added to the bag is ended straight away, so the last value
// changes nothing.
TEST(CompositeDisposableTest, ClearKeepsItUsableDisposeEndsLaterAdditions) {
    Subject<int> subject;
    int calls = 0;
    CompositeDisposable bag;
    subject.Subscribe([&] { ++calls; }).AddTo(bag);
    bag.Add(subject.Subscribe([&] { ++calls; }));
    EXPECT_EQ(bag.Count(), 2u);
    subject.OnNext(0);
    bag.Clear();
    subject.OnNext(0);
    EXPECT_EQ(calls, 2);

    subject.Subscribe([&] { ++calls; }).AddTo(bag);
    subject.OnNext(0);
    bag.Dispose();
    subject.Subscribe([&] { ++calls; }).AddTo(bag);
    subject.OnNext(0);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(bag.IsDisposed());
    EXPECT_FALSE(subject.HasObservers());
}

// The first handler ends its own subscription while it is running, along with the one next in
// line, which must then be skipped in the same delivery.
TEST(CompositeDisposableTest, ClearFromInsideAHandlerSkipsTheRestOfTheBag) {
    Subject<int> subject;
    CompositeDisposable bag;
    std::vector<std::string> log;
    subject
        .Subscribe([&] {
            log.push_back("exit");
            bag.Clear();
        })
        .AddTo(bag);
    subject.Subscribe([&] { log.push_back("other"); }).AddTo(bag);
    subject.OnNext(0);
    subject.OnNext(0);
    EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
}

}  // namespace
