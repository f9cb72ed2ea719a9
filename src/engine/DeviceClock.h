#pragma once
#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

// The device's wall clock: everything that reads the date or the time of day reads it here. A
// run may pin it (--clock): it then starts at the given instant and goes on with the frame
// clock's realtime, a fixed step in headless runs, so the same headless run reads the same
// times and writes the same save.
class DeviceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The system clock, or the pinned start plus the frame clock's realtime.
    static TimePoint Now();
    // Seconds since the process started (a steady clock), or the frame clock's realtime once
    // pinned: what timers that must agree with Now() count in.
    static double SecondsSinceStart();
    // Pins the clock at start, or (nullopt) lets it follow the system clock again.
    static void Pin(std::optional<TimePoint> start);
    static bool pinned();

    // The instants a pinned clock may start at: what the clock's nanoseconds hold, less a
    // margin at the end for the run itself.
    static constexpr std::string_view kEarliestUtc = "1678-01-01T00:00:00Z";
    static constexpr std::string_view kLatestUtc = "2261-12-31T23:59:59Z";

    // Reads a UTC instant written "yyyy-mm-ddThh:mm:ssZ", e.g. "2026-01-01T00:00:00Z", by hand
    // (no locale involved). Empty for any other text, a date that does not exist, or one
    // outside kEarliestUtc to kLatestUtc.
    static std::optional<TimePoint> ParseUtc(std::string_view text);
};

} // namespace engine
