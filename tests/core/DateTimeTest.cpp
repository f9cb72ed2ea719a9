/*
 * Pins a date type that counts 100 ns ticks from 0001-01-01 to known values for its calendar,
 * arithmetic, text and 64-bit binary forms. Most expected numbers come from one reference moment
 * given as days and seconds, so a wrong conversion cannot hide behind its own inverse. Binary
 * tests pass in a zone function, which keeps local times independent of the machine's settings.
 */
#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <string>

using Ravi::DateTime;
using Ravi::DateTimeKind;
using Ravi::TimeSpan;

namespace {

// 2024-05-01 17:04:09: 739006 days after 0001-01-01, plus 61449 seconds.
constexpr std::int64_t kMay2024 = 739006 * TimeSpan::TicksPerDay + 61449 * TimeSpan::TicksPerSecond;

// Ignores the moment it is asked about and answers UTC+2, so there are no daylight saving changes
// to account for.
TimeSpan FixedZone(std::int64_t) {
    return TimeSpan::FromHours(2);
}

} // namespace

TEST(DateTime, CalendarAgreesDayByDayOverTheWholeRange) {
    int y = 1, m = 1, d = 1;
    const std::int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    for (std::int64_t day = 0; day <= lastDay; ++day) {
        const DateTime t(day * TimeSpan::TicksPerDay);
        // ASSERT stops at the first wrong day. The loop covers more than 3.6 million days, and one
        // early slip would otherwise be reported for each day after it.
        ASSERT_EQ(t.Year(), y);
        ASSERT_EQ(t.Month(), m);
        ASSERT_EQ(t.Day(), d);
        // The expected date moves on by asking FromParts whether the next day exists, so the two
        // directions of the calendar check each other. On 2023-02-28, day 29 is refused and the
        // date becomes March 1.
        if (!DateTime::FromParts(y, m, ++d)) {
            d = 1;
            if (++m == 13) m = 1, ++y;
        }
    }
    // Stepping past 9999-12-31 is what makes the year 10000, so this shows that the loop ended
    // exactly on the last day.
    EXPECT_EQ(y, 10000);
}

TEST(DateTime, FromPartsKnowsLeapYearsAndRangeEnds) {
    struct Case {
        int y, m, d;
        bool valid;
    };
    // Century years are leap years only when divisible by 400, which separates 2000 from 1900 and
    // 2100.
    for (const Case c : {Case{2024, 2, 29, true}, Case{2023, 2, 29, false}, Case{2000, 2, 29, true},
                         Case{1900, 2, 29, false}, Case{2100, 2, 29, false}, Case{4, 2, 29, true},
                         Case{2024, 4, 31, false}, Case{2024, 13, 1, false}, Case{0, 12, 31, false},
                         Case{10000, 1, 1, false}, Case{9999, 12, 31, true}})
        EXPECT_EQ(DateTime::FromParts(c.y, c.m, c.d).has_value(), c.valid) << c.y << "-" << c.m << "-" << c.d;

    EXPECT_EQ(DateTime::FromParts(1, 1, 1)->Ticks(), 0);
    // 9'999'999 ticks is the last step before the next full second, so this is the largest date.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 9'999'999)->Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::FromParts(2024, 5, 1, 17, 4, 9)->Ticks(), kMay2024);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), 621'355'968'000'000'000);
}

TEST(DateTime, ArithmeticClampsAtTheRangeEnds) {
    EXPECT_EQ((DateTime(0) - TimeSpan::FromSeconds(1)).Ticks(), 0);
    EXPECT_EQ((DateTime(DateTime::MaxTicks) + TimeSpan::FromDays(1)).Ticks(), DateTime::MaxTicks);
    // A plain 64-bit addition would overflow here, so the limit has to be applied before or
    // instead of the sum.
    EXPECT_EQ((DateTime(DateTime::MaxTicks) + TimeSpan(INT64_MAX)).Ticks(), DateTime::MaxTicks);
    // INT64_MIN has no positive counterpart in 64 bits, so subtracting it cannot be done by
    // negating and adding. The result still has to land at the upper end.
    EXPECT_EQ((DateTime(5) - TimeSpan(INT64_MIN)).Ticks(), DateTime::MaxTicks);
    const DateTime t(kMay2024, DateTimeKind::Utc);
    EXPECT_EQ((t + TimeSpan::FromHours(-5)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((t + TimeSpan::FromDays(1)) - t, TimeSpan::FromDays(1));
}

TEST(DateTime, InvariantTextKnownValues) {
    EXPECT_EQ(DateTime(kMay2024).ToInvariantString(), "05/01/2024 17:04:09");
    EXPECT_EQ(DateTime(0).ToInvariantString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime(DateTime::MaxTicks).ToInvariantString(), "12/31/9999 23:59:59");

    EXPECT_EQ(DateTime::ParseInvariant("05/01/2024 17:04:09")->Ticks(), kMay2024);
    EXPECT_EQ(DateTime::ParseInvariant("2024-05-01T17:04:09")->Ticks(), kMay2024);
    // Seven fraction digits are exactly ticks, so .1234567 adds 1'234'567. Fewer digits are filled
    // up on the right: .5 in the next case is 5'000'000 ticks, not 5.
    EXPECT_EQ(DateTime::ParseInvariant("2025-07-04T12:00:00.1234567")->Ticks(), 638'872'272'001'234'567);
    EXPECT_EQ(DateTime::ParseInvariant("2024-05-01T17:04:09.5")->Ticks(), kMay2024 + 5'000'000);
    EXPECT_EQ(DateTime::ParseInvariant("02/29/2024 00:00:00")->Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, InvariantTextRoundTrips) {
    for (const char* text : {"01/01/0001 00:00:00", "02/29/2000 12:30:45", "12/31/1999 23:59:59",
                             "12/31/9999 23:59:59", "03/01/2100 00:00:01"})
        EXPECT_EQ(DateTime::ParseInvariant(text)->ToInvariantString(), text);
    // Fractions are not part of the stored text.
    EXPECT_EQ(DateTime(kMay2024 + 9'999'999).ToInvariantString(), "05/01/2024 17:04:09");
}

TEST(DateTime, InvariantTextRejectsOtherForms) {
    // Fields have a fixed width and the whole text must match. The slash form goes with a space
    // and the dash form with a T, never mixed. A fraction needs one to seven digits, and a zone
    // suffix is refused.
    for (const char* text :
         {"", "5/1/2024 17:04:09", "05/01/2024", "05/01/2024 17:04", "05/01/2024 17:04:09 ",
          "13/01/2024 00:00:00", "02/30/2024 00:00:00", "05/01/2024 24:00:00", "05/01/2024 12:60:00",
          "05-01-2024 17:04:09", "+5/01/2024 17:04:09", "2025-07-04 12:00:00", "2025-07-04T12:00:00.",
          "2025-07-04T12:00:00.12345678", "2025-07-04T12:00:00Z", "2025-07-04T12:00:00.12a",
          "0000-01-01T00:00:00", "yesterday"})
        EXPECT_FALSE(DateTime::ParseInvariant(text).has_value()) << '"' << text << '"';
}

TEST(DateTime, BinaryFormKnownValues) {
    // Unspecified: the ticks alone. UTC: bit 62 set. Local at UTC+2: bit 63 over the UTC ticks.
    EXPECT_EQ(DateTime(kMay2024).ToBinary(FixedZone), 638'501'798'490'000'000);
    // This is 2^62 plus the ticks of the unspecified form above.
    EXPECT_EQ(DateTime(kMay2024, DateTimeKind::Utc).ToBinary(FixedZone), 5'250'187'816'917'387'904);
    // The stored ticks are those of 15:04:09, two hours earlier in UTC. With bit 63 set, the
    // signed value is -2^63 plus those ticks.
    EXPECT_EQ(DateTime(kMay2024, DateTimeKind::Local).ToBinary(FixedZone), -8'584'870'310'364'775'808);

    const auto unspecified = DateTime::FromBinary(638'501'798'490'000'000, FixedZone);
    EXPECT_EQ(unspecified->Ticks(), kMay2024);
    EXPECT_EQ(unspecified->Kind(), DateTimeKind::Unspecified);
    const auto utc = DateTime::FromBinary(5'250'187'816'917'387'904, FixedZone);
    EXPECT_EQ(utc->Ticks(), kMay2024);
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    const auto local = DateTime::FromBinary(-8'584'870'310'364'775'808, FixedZone);
    EXPECT_EQ(local->Ticks(), kMay2024);
    EXPECT_EQ(local->Kind(), DateTimeKind::Local);
}

TEST(DateTime, BinaryLocalIsReadInTheCurrentZone) {
    const std::int64_t stored = DateTime(kMay2024, DateTimeKind::Local).ToBinary(FixedZone);
    const auto elsewhere = DateTime::FromBinary(stored, [](std::int64_t) { return TimeSpan::FromHours(-5); });
    // 17:04:09 at UTC+2 is 15:04:09 UTC, which a reader at UTC-5 sees as 10:04:09, seven hours
    // earlier on the clock.
    EXPECT_EQ(elsewhere->Ticks(), kMay2024 - TimeSpan::FromHours(7).Ticks());
}

TEST(DateTime, BinaryLocalBeforeYearOneInUtcRoundTrips) {
    const DateTime first(0, DateTimeKind::Local);
    const std::int64_t stored = first.ToBinary(FixedZone);
    // Two hours before 0001-01-01 UTC, wrapped below 2^62, with the local bit.
    EXPECT_EQ(stored, -4'611'686'090'427'387'904);
    // The UTC value is -72'000'000'000 ticks, stored with 2^62 added. The reader has to undo that
    // wrap before adding the two hours, or the number would look far out of range.
    EXPECT_EQ(DateTime::FromBinary(stored, FixedZone)->Ticks(), 0);
}

TEST(DateTime, BinaryRejectsTicksOutOfRange) {
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MaxTicks + 1).has_value());
    // All 62 tick bits are set and both kind bits are clear. Read as a wrapped value it would be
    // one tick below zero, but this is not a local time, so it is refused.
    EXPECT_FALSE(DateTime::FromBinary(static_cast<std::int64_t>((std::uint64_t{1} << 62) - 1)).has_value());
    EXPECT_EQ(DateTime::FromBinary(DateTime::MaxTicks)->Ticks(), DateTime::MaxTicks);
}

TEST(TimeSpan, ComponentsTruncateTowardZero) {
    const TimeSpan s = -TimeSpan::FromSeconds(90);
    EXPECT_EQ(s.Days(), 0);
    EXPECT_EQ(s.Hours(), 0);
    // -90 s splits into -1 min and -30 s, with both parts carrying the sign. Rounding down would
    // give -2 min and +30 s instead.
    EXPECT_EQ(s.Minutes(), -1);
    EXPECT_EQ(s.Seconds(), -30);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
}
