#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ravi {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan FromDays(std::int64_t n) { return TimeSpan(n * TicksPerDay); }
    static constexpr TimeSpan FromHours(std::int64_t n) { return TimeSpan(n * TicksPerHour); }
    static constexpr TimeSpan FromMinutes(std::int64_t n) { return TimeSpan(n * TicksPerMinute); }
    static constexpr TimeSpan FromSeconds(std::int64_t n) { return TimeSpan(n * TicksPerSecond); }
    static constexpr TimeSpan FromMilliseconds(std::int64_t n) { return TimeSpan(n * TicksPerMillisecond); }

    constexpr std::int64_t Ticks() const { return ticks_; }

    // Components truncate toward zero, so a negative span has negative components.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// Offset of the device's time zone from UTC at a UTC instant given in ticks.
using ZoneOffset = std::function<TimeSpan(std::int64_t utcTicks)>;
TimeSpan DeviceZoneOffset(std::int64_t utcTicks);

// A calendar date and time: ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian),
// from 0001-01-01 to 9999-12-31 23:59:59.9999999, with the kind of time it is.
class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    // Ticks outside the range are clamped, with a log line.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Empty when a part is out of its range (month 13, 30 February, hour 24 ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, std::int64_t fractionTicks = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    // The device clock (engine::DeviceClock, which a run may pin); only the game clock's start-up
    // and the save's zone repair read it.
    static DateTime UtcNow();

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

    // Results past either end of the range are clamped, with a log line. The kind is kept.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    // Instants compare by ticks alone, whatever their kinds.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // "MM/dd/yyyy HH:mm:ss", 24-hour clock, e.g. "05/01/2024 17:04:09"; fractions are dropped.
    std::string ToInvariantString() const;
    // Reads "MM/dd/yyyy HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss" with an optional fraction of up to
    // seven digits; the result's kind is unspecified. Empty for any other text.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    // The 64-bit binary form: ticks in bits 0-61, the kind in bits 62-63. A local time is
    // stored as its UTC ticks and read back in the zone's current offset.
    std::int64_t ToBinary(const ZoneOffset& zone = DeviceZoneOffset) const;
    // Empty when the ticks of a UTC or unspecified value are out of range.
    static std::optional<DateTime> FromBinary(std::int64_t data, const ZoneOffset& zone = DeviceZoneOffset);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace Ravi
