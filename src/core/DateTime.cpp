/*
 * Converts between a single count of 100 ns ticks and calendar parts, text and a 64-bit binary
 * form. Calendar work goes through day numbers relative to 1970, shifted by a constant to the year
 * 1 origin of the ticks. Construction and arithmetic clamp to the supported range, whereas parsing
 * and building from parts return empty for bad input. Local times are the one kind that needs a
 * zone, and only when going to or from binary.
 */
#include "core/DateTime.h"

#include "engine/DeviceClock.h"
#include "engine/Log.h"

#include <chrono>
#include <ctime>

namespace Ravi {
namespace {

constexpr std::int64_t kDaysTo1970 = 719'162; // 0001-01-01 to 1970-01-01
constexpr std::int64_t kUnixEpochTicks = kDaysTo1970 * TimeSpan::TicksPerDay;

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date; eras of 400 years keep it exact
// for any year, leap centuries included.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last, where it cannot shift other months.
    y -= m <= 2;
    // Rounds down for negative years as well, where plain division would round toward zero; yoe
    // therefore stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The 153/5 formula gives the days before each month counted from March: 0 for March, 31 for
    // April, 61 for May.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146,097 days, and 719,468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 itself era is 4 and doe 135,080, so 584,388 + 135,080 - 719,468 = 0.
    return era * 146'097 + doe - 719'468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters on the
    // final day of an era: for doe 146,096 the sum is 145,999, giving year 399, where 146,000
    // would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: day 306 gives mp 10, which is January, and day of month 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// These tie the hand-written constants to the conversion at compile time: the day offset to 1970,
// and MaxTicks as the last tick of 9999-12-31.
static_assert(DaysFromCivil(1, 1, 1) == -kDaysTo1970);
static_assert(DaysFromCivil(9999, 12, 31) + kDaysTo1970 + 1 ==
              (DateTime::MaxTicks + 1) / TimeSpan::TicksPerDay);

constexpr bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be within 1 to 12, as it indexes the table.
constexpr int DaysInMonth(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

Civil CivilOf(std::int64_t ticks) {
    // Ticks are never negative in a DateTime, so the division rounds down to the start of the day.
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

std::int64_t Clamp(std::int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
        engine::Log::Warning("DateTime: value out of range, clamped");
        return ticks < DateTime::MinTicks ? DateTime::MinTicks : DateTime::MaxTicks;
    }
    return ticks;
}

// Sum clamped to the range, without signed overflow.
std::int64_t AddClamped(std::int64_t ticks, std::int64_t delta) {
    std::int64_t sum = 0;
    // On overflow the sum becomes a value one past the matching end, so Clamp still logs and picks
    // the correct limit.
    if (__builtin_add_overflow(ticks, delta, &sum))
        sum = delta < 0 ? DateTime::MinTicks - 1 : DateTime::MaxTicks + 1;
    return Clamp(sum);
}

// Fills from the last digit backwards, so 5 at width 2 gives "05"; higher digits that do not fit
// are dropped. The width may not exceed the 8-byte buffer.
void PutDigits(std::string& out, std::int64_t value, int width) {
    char buf[8];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<std::size_t>(width));
}

// Reads exactly `width` ASCII digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    // Text that is too short fails here before any character is read; on failure out keeps its old
    // value.
    if (pos + width > text.size()) return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
// Local times whose UTC ticks fall before year 1 are stored wrapped below this ceiling.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;

} // namespace

// The offset includes daylight saving time in force at that instant. If the conversion fails, the
// result is a zero offset, as for UTC.
TimeSpan DeviceZoneOffset(std::int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return TimeSpan();
    return TimeSpan::FromSeconds(local.tm_gmtoff);
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, DateTimeKind kind) {
    // Month is tested before day, and short-circuiting keeps DaysInMonth from seeing a month
    // outside its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks,
                    kind);
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto since = std::chrono::duration_cast<Ticks>(engine::DeviceClock::Now().time_since_epoch());
    return DateTime(kUnixEpochTicks + since.count(), DateTimeKind::Utc);
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).year);
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

DateTime DateTime::operator+(TimeSpan span) const {
    return DateTime(AddClamped(ticks_, span.Ticks()), kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // Negating the most negative span would overflow; it clamps to the start either way.
    if (span.Ticks() == INT64_MIN) return DateTime(AddClamped(ticks_, INT64_MAX), kind_);
    return DateTime(AddClamped(ticks_, -span.Ticks()), kind_);
}

std::string DateTime::ToInvariantString() const {
    const Civil c = CivilOf(ticks_);
    std::string out;
    out.reserve(19);
    PutDigits(out, c.month, 2);
    out += '/';
    PutDigits(out, c.day, 2);
    out += '/';
    PutDigits(out, c.year, 4);
    out += ' ';
    PutDigits(out, Hour(), 2);
    out += ':';
    PutDigits(out, Minute(), 2);
    out += ':';
    PutDigits(out, Second(), 2);
    return out;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // Checks the length first, so probing a separator in a short text is just a mismatch.
    const auto at = [&](std::size_t i, char c) { return i < text.size() && text[i] == c; };

    // The third character decides the format: a slash there means month first, anything else must
    // match the year-first form.
    if (at(2, '/')) { // MM/dd/yyyy HH:mm:ss
        if (text.size() != 19 || !at(5, '/') || !at(10, ' ') || !at(13, ':') || !at(16, ':'))
            return std::nullopt;
        if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
            !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
            !ReadDigits(text, 17, 2, second))
            return std::nullopt;
    } else { // yyyy-MM-ddTHH:mm:ss[.fffffff]
        if (text.size() < 19 || !at(4, '-') || !at(7, '-') || !at(10, 'T') || !at(13, ':') || !at(16, ':'))
            return std::nullopt;
        if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
            !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
            !ReadDigits(text, 17, 2, second))
            return std::nullopt;
        if (text.size() > 19) {
            // One digit position follows the dot at index 19, so the count starts at 20; a lone
            // dot gives 0 and is refused.
            const std::size_t digits = text.size() - 20;
            if (!at(19, '.') || digits < 1 || digits > 7) return std::nullopt;
            int part = 0;
            if (!ReadDigits(text, 20, digits, part)) return std::nullopt;
            fraction = part;
            // Pads to seven digits, which makes the value ticks: ".5" becomes 5,000,000, half a
            // second.
            for (std::size_t i = digits; i < 7; ++i)
                fraction *= 10;
        }
    }
    // The digits are only known to be digits so far; FromParts refuses impossible dates such as
    // month 13.
    return FromParts(year, month, day, hour, minute, second, fraction);
}

std::int64_t DateTime::ToBinary(const ZoneOffset& zone) const {
    if (kind_ != DateTimeKind::Local) {
        const std::uint64_t kindBits = kind_ == DateTimeKind::Utc ? kUtcBit : 0;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kindBits);
    }
    // The zone is asked at the instant itself: first guess from the wall time, then refined.
    const TimeSpan guess = zone(ticks_);
    // For 12:00 at an offset of +2 h the guess is 2 h, the zone is asked again at 10:00 UTC, and
    // 10:00 is stored. The second query matters near an offset change, where the wall time read as
    // UTC can fall on the other side.
    std::int64_t utc = ticks_ - zone(ticks_ - guess.Ticks()).Ticks();
    // Midnight of 0001-01-01 at +2 h lies 2 h before tick 0. Adding the ceiling makes it positive,
    // which keeps the two kind bits clear for the flag.
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalBit);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data, const ZoneOffset& zone) {
    const std::uint64_t bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // The high bit marks a local time whatever bit 62 says.
    if (bits & kLocalBit) {
        // Undoes that wrap: values within a day of the ceiling lie far above MaxTicks, so they
        // cannot be mistaken for ordinary dates.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        const std::int64_t local = ticks + zone(ticks).Ticks();
        // Limited here before construction, so an offset that pushes the time past either end
        // causes no log line.
        return DateTime(local < MinTicks   ? MinTicks
                        : local > MaxTicks ? MaxTicks
                                           : local,
                        DateTimeKind::Local);
    }
    // The mask has removed the sign, so only the upper end needs a test.
    if (ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, bits & kUtcBit ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

} // namespace Ravi
