/*
 * Tests the lifetime rules of Event, Connection, Object and Handle, and the log capture used by
 * other tests. A handler runs for as long as both its event and its connection exist, and the
 * tests show this by ending scopes between calls to Invoke and counting what still ran.
 */
#include "core/Event.h"
#include "core/Handle.h"
#include "core/Log.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Engine;

TEST(EventTest, HandlersRunInOrderAndRemovalDuringInvokeStopsLaterOnes) {
    Event<int> e;
    std::vector<std::string> seen;
    // Declared ahead of the first handler, which captures both by reference.
    Connection second, late;
    Connection first = e.Add([&](int v) {
        seen.push_back("a" + std::to_string(v));
        second.Disconnect();
        // A handler added during Invoke waits for the next one: the first call logs just a1, the
        // second a2 and late. The check keeps the second call from adding it again.
        if (!late.Connected()) late = e.Add([&](int) { seen.push_back("late"); });
    });
    second = e.Add([&](int) { seen.push_back("b"); });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
    seen.clear();
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "late"}));
}

// Either side may die first: the subscriber's handler is never reached once its connection
// is gone, and a connection outliving its event disconnects without touching it.
TEST(EventTest, ConnectionIsSafeWhicheverSideDiesFirst) {
    int calls = 0;
    Event<> e;
    {
        Connection c = e.Add([&] { ++calls; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1);
    // The event forgets the handler once its connection is gone, and does not just skip it.
    EXPECT_TRUE(e.Empty());

    Connection outliving;
    {
        auto owner = std::make_unique<Event<>>();
        outliving = owner->Add([&] { ++calls; });
        EXPECT_TRUE(outliving.Connected());
    }
    EXPECT_FALSE(outliving.Connected());
    outliving.Disconnect();

    // A handler may destroy the event it runs in, and a moved connection keeps its handler.
    auto owner = std::make_unique<Event<>>();
    Connection kills = owner->Add([&] { owner.reset(); });
    Connection moved = owner->Add([&] { ++calls; });
    Connection target = std::move(moved);
    // The first handler destroys the event, yet Invoke still goes on to the second, whose
    // connection has moved to target; the count therefore rises from 1 to 2.
    owner->Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, ObjectKeepsItsConnectionsUntilItIsGone) {
    struct Thing : Object {};
    Event<> e;
    int calls = 0;
    {
        Thing t;
        // Keep hands the connection over to the object, so the subscription ends when the object
        // does.
        t.Keep(e.Add([&] { ++calls; }));
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(HandleTest, ReadsNoneOnceTargetIsGone) {
    struct Thing : Object {};
    Handle<Thing> h;
    EXPECT_FALSE(h);
    {
        Thing t;
        h = Handle<Thing>(&t);
        EXPECT_TRUE(h);
        EXPECT_EQ(h.Get(), &t);
    }
    EXPECT_FALSE(h);
    // The handle gives null, not a stale address, so a caller can test it before use.
    EXPECT_EQ(h.Get(), nullptr);
}

TEST(LogTest, CaptureSeesLinesWithLevel) {
    LogCapture capture;
    Log::Warning("careful");
    Log::Error("broken thing");
    EXPECT_TRUE(capture.Contains("broken", LogLevel::Error));
    // The line was captured, but as a warning; text and level must both match.
    EXPECT_FALSE(capture.Contains("careful", LogLevel::Error));
    EXPECT_EQ(capture.Texts(LogLevel::Warning), std::vector<std::string>{"careful"});
}
