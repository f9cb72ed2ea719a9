/*
 * Checks which messages reach the sink: Info is dropped while the log is off, Error passes while
 * it is on, and Report passes in both states, marked as an error.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(Log, SilentUntilSwitchedOn) {
    std::vector<std::string> lines;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    engine::Log::SetEnabled(false);
    engine::Log::Info("hidden");
    engine::Log::SetEnabled(true);
    engine::Log::Error("shown");
    engine::Log::SetEnabled(false);
    // The sink holds a reference to the local vector, so the previous one goes back before the
    // test ends; a later message would write to a dead object.
    engine::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "shown");
}

TEST(Log, ReportsReachTheSinkWhetherOrNotTheLogIsOn) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto previous = engine::Log::SetSink(
        [&](engine::LogLevel level, std::string_view t) { lines.emplace_back(level, std::string(t)); });
    for (const bool on : {false, true}) {
        engine::Log::SetEnabled(on);
        engine::Log::Report(on ? "with the log" : "without the log");
    }
    engine::Log::SetEnabled(false);
    engine::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].second, "without the log");
    EXPECT_EQ(lines[1].second, "with the log");
}
