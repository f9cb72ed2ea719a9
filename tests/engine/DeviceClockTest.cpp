#include "EngineTestSupport.h"

#include "engine/DeviceClock.h"

#include <gtest/gtest.h>

#include <chrono>

using engine::DeviceClock;
using namespace std::chrono;

namespace {

TEST(DeviceClock, ReadsUtcTimesInOneFormOnly) {
    struct Case {
        const char* text;
        std::optional<sys_seconds> at;
    };
    const sys_days newYear = 2026y / January / 1;
    const Case cases[] = {
        {"2026-01-01T00:00:00Z", newYear},
        {"2024-02-29T23:59:59Z", sys_days{2024y / February / 29} + 23h + 59min + 59s},
        {"1969-12-31T12:00:00Z", sys_days{1969y / December / 31} + 12h},
        {"2026-01-01T00:00:00", std::nullopt},  // no zone
        {"2026-01-01 00:00:00Z", std::nullopt}, // no T
        {"2026-1-01T00:00:00Z", std::nullopt},  // one-digit month
        {"2025-02-29T00:00:00Z", std::nullopt}, // no such day
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T00:60:00Z", std::nullopt},
        {"2026-01-01T00:00:60Z", std::nullopt},
        {"0000-01-01T00:00:00Z", std::nullopt},
        {"+026-01-01T00:00:00Z", std::nullopt},
        {"2026-01-01T00:00:00Z ", std::nullopt},
        {"", std::nullopt},
        // What the clock's nanoseconds can hold, and no more.
        {"1678-01-01T00:00:00Z", sys_days{1678y / January / 1}},
        {"2261-12-31T23:59:59Z", sys_days{2261y / December / 31} + 23h + 59min + 59s},
        {"1677-12-31T23:59:59Z", std::nullopt},
        {"2262-06-01T00:00:00Z", std::nullopt},
        {"0001-01-01T00:00:00Z", std::nullopt},
        {"9999-12-31T23:59:59Z", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto expected = c.at ? std::optional<DeviceClock::TimePoint>(*c.at) : std::nullopt;
        EXPECT_EQ(DeviceClock::ParseUtc(c.text), expected) << c.text;
    }
}

// Pinned, the clock starts at the given instant and goes on with the headless frame clock.
TEST(DeviceClock, APinnedClockRunsWithTheFrameClock) {
    auto engine = enginetest::MakeEngine();
    const DeviceClock::TimePoint start = sys_days{2026y / January / 1};
    DeviceClock::Pin(start);
    EXPECT_TRUE(DeviceClock::pinned());
    EXPECT_EQ(DeviceClock::Now(), start);
    for (int i = 0; i < 61; ++i) // the first frame is at zero, each later one a sixtieth on
        engine->StepFrame();
    EXPECT_NEAR(duration<double>(DeviceClock::Now() - start).count(), 1.0, 1e-6);
    EXPECT_NEAR(DeviceClock::SecondsSinceStart(), 1.0, 1e-6);
    DeviceClock::Pin(std::nullopt);
    EXPECT_FALSE(DeviceClock::pinned());
    EXPECT_LT(abs(DeviceClock::Now() - system_clock::now()), 1min) << "the system clock again";
}

} // namespace
