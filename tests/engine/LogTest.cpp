#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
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
    engine::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "shown");
}
