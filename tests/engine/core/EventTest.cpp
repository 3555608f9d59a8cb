#include "core/Event.h"
#include "core/Handle.h"
#include "core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(EventTest, HandlersRunInOrderAndRemovalDuringInvokeStopsLaterOnes) {
    Event<int> e;
    std::vector<std::string> seen;
    Event<int>::Token second = 0;
    e.Add([&](int v) {
        seen.push_back("a" + std::to_string(v));
        e.Remove(second);
        e.Add([&](int) { seen.push_back("late"); });
    });
    second = e.Add([&](int) { seen.push_back("b"); });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
    seen.clear();
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "late"}));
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
    EXPECT_EQ(h.Get(), nullptr);
}

TEST(LogTest, CaptureSeesLinesWithLevel) {
    LogCapture capture;
    Log::Warning("careful");
    Log::Error("broken thing");
    EXPECT_TRUE(capture.Contains("broken", LogLevel::Error));
    EXPECT_FALSE(capture.Contains("careful", LogLevel::Error));
    EXPECT_EQ(capture.Texts(LogLevel::Warning), std::vector<std::string>{"careful"});
}
