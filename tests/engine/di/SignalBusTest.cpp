/*
 * States the delivery rules of SignalBus as a table of cases, each a short script with the log it
 * must produce. A parameterised test gives each case its own bus with three declared record types,
 * runs the script and compares the logs. The cases cover order, nested firing, subscriptions
 * changed during a delivery, exceptions and destroyed owners. A separate test covers misuse, such
 * as undeclared records and repeated declarations or subscriptions, which must throw.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Handle.h"
#include "di/SignalBus.h"
#include "rx/CompositeDisposable.h"

using namespace Engine;

namespace {

struct Tick {};
struct Tock {};
struct Value {
    int Number;
};
// Left undeclared on purpose, for the misuse test at the end.
struct Undeclared {};

using Log = std::vector<std::string>;

// A receiver with member-function handlers, which the bus identifies by object and method. It can
// also own stream subscriptions through AddTo.
struct Listener : Object {
    // Not owned, and dereferenced by the handlers without a check, so it may be null just where no
    // handler runs.
    Log* log;
    std::string name;
    Listener(Log* l, std::string n) : log(l), name(std::move(n)) {}
    void OnTick() { log->push_back(name); }
    void OnValue(const Value& v) { log->push_back(name + std::to_string(v.Number)); }
};

// The rule text both describes the case and supplies the name of its test.
struct BusCase {
    const char* rule;
    std::function<void(SignalBus&, Log&)> run;
    Log expected;
};

class SignalBusRules : public ::testing::TestWithParam<BusCase> {};

TEST_P(SignalBusRules, Holds) {
    // Built anew for each case, so no subscription carries over from one rule to the next.
    SignalBus bus;
    bus.DeclareSignal<Tick>();
    bus.DeclareSignal<Tock>();
    bus.DeclareSignal<Value>();
    Log log;
    GetParam().run(bus, log);
    EXPECT_EQ(log, GetParam().expected);
}

const BusCase kCases[] = {
    {"firing is synchronous",
     [](SignalBus& bus, Log& log) {
         Rx::CompositeDisposable bag;
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("a"); }).AddTo(bag);
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("b"); }).AddTo(bag);
         bus.Fire<Tick>();
         // This line must come last: Fire returns after the handlers have finished and does not
         // queue the record.
         log.push_back("after fire");
     },
     {"a", "b", "after fire"}},
    {"a record fired inside a handler is delivered in full first",
     [](SignalBus& bus, Log& log) {
         Rx::CompositeDisposable bag;
         bus.GetStream<Tick>()
             .Subscribe([&] {
                 log.push_back("tick1");
                 // Both Tock handlers run inside this call, so their lines fall between the two
                 // halves of this handler, and the second Tick handler waits until they are done.
                 bus.Fire<Tock>();
                 log.push_back("tick1 end");
             })
             .AddTo(bag);
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("tick2"); }).AddTo(bag);
         bus.GetStream<Tock>().Subscribe([&] { log.push_back("tock1"); }).AddTo(bag);
         bus.GetStream<Tock>().Subscribe([&] { log.push_back("tock2"); }).AddTo(bag);
         bus.Fire<Tick>();
     },
     {"tick1", "tock1", "tock2", "tick1 end", "tick2"}},
    {"direct subscriptions run before stream subscribers, each in subscription order",
     [](SignalBus& bus, Log& log) {
         Rx::CompositeDisposable bag;
         Listener d1(&log, "direct1"), d2(&log, "direct2");
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("stream1"); }).AddTo(bag);
         // Direct and stream subscriptions are made alternately here, so the expected log cannot
         // come from subscription order alone.
         bus.Subscribe<Tick>(&d1, &Listener::OnTick);
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("stream2"); }).AddTo(bag);
         bus.Subscribe<Tick>([&] { log.push_back("direct lambda"); }).AddTo(bag);
         bus.Subscribe<Tick>(&d2, &Listener::OnTick);
         bus.Fire<Tick>();
     },
     {"direct1", "direct lambda", "direct2", "stream1", "stream2"}},
    {"a subscription made during a delivery does not get that record",
     [](SignalBus& bus, Log& log) {
         Rx::CompositeDisposable bag;
         Listener late(&log, "late direct");
         bus.Subscribe<Tick>([&] {
                log.push_back("first");
                // The count is 1 during the first delivery, when the bag holds just this handler's
                // own subscription. Adding the late stream makes it 2, so the second firing skips
                // the block and does not subscribe twice.
                if (bag.Count() == 1) {
                    bus.GetStream<Tick>().Subscribe([&] { log.push_back("late stream"); }).AddTo(bag);
                    bus.Subscribe<Tick>(&late, &Listener::OnTick);
                }
            })
             .AddTo(bag);
         bus.Fire<Tick>();
         log.push_back("--");
         bus.Fire<Tick>();
     },
     {"first", "--", "first", "late direct", "late stream"}},
    {"unsubscribing during a delivery is allowed; a handler ended before its turn is skipped",
     [](SignalBus& bus, Log& log) {
         Rx::CompositeDisposable state;
         Listener paused(&log, "paused");
         // As a direct handler it runs ahead of the streams, so it logs once before it is
         // unsubscribed.
         bus.Subscribe<Tick>(&paused, &Listener::OnTick);
         bus.GetStream<Tick>()
             .Subscribe([&] {
                 log.push_back("exit");
                 // Ends the subscription of the handler that is running and of the one after it.
                 // "cleared" is therefore skipped in this same delivery, and the second Fire finds
                 // nobody.
                 state.Clear();
                 bus.Unsubscribe<Tick>(&paused, &Listener::OnTick);
             })
             .AddTo(state);
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("cleared"); }).AddTo(state);
         bus.Fire<Tick>();
         bus.Fire<Tick>();
     },
     {"paused", "exit"}},
    {"a record nobody handles is dropped without error",
     [](SignalBus& bus, Log& log) {
         bus.Fire<Tick>();
         // Neither record is kept for later: the subscriber added below must not receive the
         // earlier Tick.
         bus.Fire(Value{3});
         Rx::CompositeDisposable bag;
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("later"); }).AddTo(bag);
         log.push_back("nothing queued");
     },
     {"nothing queued"}},
    {"every handler receives the record as fired",
     [](SignalBus& bus, Log& log) {
         Rx::CompositeDisposable bag;
         Value record{0};
         bus.GetStream<Value>()
             .Subscribe([&](const Value& v) {
                 log.push_back("a" + std::to_string(v.Number));
                 // Changes the caller's variable in the middle of the delivery. The second handler
                 // must still see 0, so what is delivered has to be independent of that variable.
                 record.Number = 99;
             })
             .AddTo(bag);
         bus.GetStream<Value>()
             .Subscribe([&](Value v) { log.push_back("b" + std::to_string(v.Number)); })
             .AddTo(bag);
         bus.Fire(record);
     },
     {"a0", "b0"}},
    {"errors are not caught and stop the remaining handlers",
     [](SignalBus& bus, Log& log) {
         Rx::CompositeDisposable bag;
         bus.GetStream<Value>()
             .Subscribe([&](const Value& v) {
                 log.push_back("thrower" + std::to_string(v.Number));
                 // With 1 the exception leaves Fire and "next1" is never logged. With 2 both
                 // handlers run, which shows that the throw did not end either subscription.
                 if (v.Number == 1) throw std::runtime_error("handler failed");
             })
             .AddTo(bag);
         bus.GetStream<Value>()
             .Subscribe([&](const Value& v) { log.push_back("next" + std::to_string(v.Number)); })
             .AddTo(bag);
         try {
             bus.Fire(Value{1});
         } catch (const std::runtime_error& e) {
             log.push_back(std::string("caught ") + e.what());
         }
         bus.Fire(Value{2});
     },
     {"thrower1", "caught handler failed", "thrower2", "next2"}},
    {"a new handler made from the same object and method unsubscribes the old",
     [](SignalBus& bus, Log& log) {
         Listener a(&log, "a"), b(&log, "b");
         bus.Subscribe<Value>(&a, &Listener::OnValue);
         bus.Subscribe<Value>(&b, &Listener::OnValue);
         bus.Subscribe<Tick>(&a, &Listener::OnTick);
         // The method pointer is written out afresh, so the match must be by value. The second
         // attempt returns false because nothing is left to remove.
         EXPECT_TRUE(bus.Unsubscribe<Value>(&a, &Listener::OnValue));
         EXPECT_FALSE(bus.Unsubscribe<Value>(&a, &Listener::OnValue));
         // Just the Value subscription of a is gone: b still receives 7, and a still receives
         // Tick.
         bus.Fire(Value{7});
         bus.Fire<Tick>();
     },
     {"b7", "a"}},
    {"a handler whose owner was destroyed during a delivery is not called",
     [](SignalBus& bus, Log& log) {
         // Held by pointer so the listeners can be destroyed in mid-delivery. The first handler
         // does that, and the two still waiting their turn must be skipped without touching freed
         // objects.
         auto direct = std::make_unique<Listener>(&log, "direct owned");
         auto screen = std::make_unique<Listener>(&log, "screen");
         Rx::CompositeDisposable bag;
         bus.Subscribe<Tick>([&] {
                log.push_back("destroyer");
                direct.reset();
                screen.reset();
            })
             .AddTo(bag);
         bus.Subscribe<Tick>(direct.get(), &Listener::OnTick);
         bus.GetStream<Tick>().Subscribe([&] { log.push_back("screen stream"); }).AddTo(*screen);
         bus.Fire<Tick>();
         // By now both pointers are empty and resetting them again does nothing, so the
         // destroyer's line is the only one.
         bus.Fire<Tick>();
     },
     {"destroyer", "destroyer"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, SignalBusRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BusCase>& info) {
                             std::string name;
                             // Test names may contain only letters, digits and underscores, so
                             // "firing is synchronous" becomes "firing_is_synchronous". Two rules
                             // that came out equal after this would clash. The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (const char* c = info.param.rule; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(SignalBusTest, UndeclaredRecordsAndDoubleDeclarationsAreProgrammingErrors) {
    SignalBus bus;
    bus.DeclareSignal<Tick>();
    // The null log is acceptable because no handler is called in this test.
    Listener l(nullptr, "l");
    EXPECT_THROW(bus.DeclareSignal<Tick>(), std::logic_error);
    EXPECT_THROW(bus.Fire<Undeclared>(), std::logic_error);
    EXPECT_THROW(bus.GetStream<Undeclared>(), std::logic_error);
    EXPECT_THROW(bus.Subscribe<Undeclared>(&l, &Listener::OnTick), std::logic_error);
    try {
        bus.Fire<Undeclared>();
    } catch (const std::logic_error& e) {
        // The message has to name the record type, so that the forgotten declaration can be found.
        EXPECT_NE(std::string(e.what()).find("Undeclared"), std::string::npos) << e.what();
    }
    bus.Subscribe<Tick>(&l, &Listener::OnTick);
    // The same object and method may subscribe to a record once; a second time is an error and not
    // a double delivery.
    EXPECT_THROW(bus.Subscribe<Tick>(&l, &Listener::OnTick), std::logic_error);
}

}  // namespace
