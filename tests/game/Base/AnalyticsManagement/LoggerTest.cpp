/*
 * Checks that a log line starts with the caller's run-time type name, without namespaces, and has
 * the level of the method used. Callers may be passed by reference or by pointer.
 */
#include "Base/Logger.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace Some::Deep {
struct Caller {
    // A virtual member makes the type polymorphic; without one, a base reference could not reveal
    // the derived type.
    virtual ~Caller() = default;
};
struct DerivedCaller final : Caller {};
}  // namespace Some::Deep

namespace {

using Engine::LogLevel;

TEST(LoggerTest, WritesTheShortTypeNameAndTheMessageAtTheLevel) {
    Engine::LogCapture log;
    Some::Deep::DerivedCaller derived;
    const Some::Deep::Caller& asBase = derived;
    Logger::LogInfo(asBase, "Initialize start");
    Logger::LogWarn(&derived, "careful");
    Logger::LogError(derived, "");
    // Stops the test before the lines below index entries that are not there.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "DerivedCaller: Initialize start")
        << "the run-time type, without namespaces";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].text, "DerivedCaller: careful");
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[2].text, "DerivedCaller: ");
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Error);
}

TEST(LoggerTest, ANullCallerIsAnErrorAndLogsNothing) {
    Engine::LogCapture log;
    // A typed null pointer, so the call compiles as one with a pointer caller and the check
    // happens at run time.
    const Some::Deep::Caller* none = nullptr;
    EXPECT_THROW(Logger::LogInfo(none, "x"), std::invalid_argument);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
