/*
 * Tells the time from the system clock or, once pinned, from a stored start plus the frame clock's
 * realtime. One optional start decides for both reading methods, so the date and the elapsed
 * seconds change source together. Parsing goes from shape to digits to calendar to range, and
 * gives up at the first stage that fails.
 */
#include "engine/DeviceClock.h"

#include "engine/Time.h"

#include <charconv>

namespace engine {
namespace {

// Steady, so setting the system's date does not move the elapsed seconds.
const auto g_processStart = std::chrono::steady_clock::now();

// A function-local static is built on first use, so code running during static initialisation can
// already ask for it.
std::optional<DeviceClock::TimePoint>& PinnedStart() {
    static std::optional<DeviceClock::TimePoint> start;
    return start;
}

// Exactly `digits` decimal digits at text[at].
bool Digits(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    // from_chars alone would take "-123" as a number and stop early in "12x4", so each character
    // is checked first.
    for (std::size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const char* first = text.data() + at;
    return std::from_chars(first, first + digits, out).ec == std::errc();
}

// "yyyy-mm-ddThh:mm:ssZ" as seconds since the epoch, any year from 1 to 9999.
std::optional<std::chrono::sys_seconds> ParseSeconds(std::string_view text) {
    using namespace std::chrono;
    constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
        !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    // year_month_day accepts 30 February without complaint; only ok() below tells that no such day
    // exists.
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_seconds{sys_days{date}} + hours{h} + minutes{mi} + seconds{s};
}

} // namespace

DeviceClock::TimePoint DeviceClock::Now() {
    const auto& start = PinnedStart();
    if (!start) return std::chrono::system_clock::now();
    const std::chrono::duration<double> since(Time::realtimeSinceStartup());
    // The cast drops any fraction smaller than the system clock's tick.
    return *start + std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
}

double DeviceClock::SecondsSinceStart() {
    if (PinnedStart()) return Time::realtimeSinceStartup();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

void DeviceClock::Pin(std::optional<TimePoint> start) {
    PinnedStart() = start;
}

bool DeviceClock::pinned() {
    return PinnedStart().has_value();
}

std::optional<DeviceClock::TimePoint> DeviceClock::ParseUtc(std::string_view text) {
    using namespace std::chrono;
    const auto at = ParseSeconds(text);
    // Counted in whole seconds first: the clock's own unit (nanoseconds) holds only the years
    // of kEarliestUtc to kLatestUtc, and a time outside them would overflow it.
    if (!at || *at < *ParseSeconds(kEarliestUtc) || *at > *ParseSeconds(kLatestUtc)) return std::nullopt;
    return time_point_cast<TimePoint::duration>(*at);
}

} // namespace engine
