/*
 * Checks a duration kept as four separate integers, which are added without normalising and only
 * combined on conversion to a tick-based TimeSpan.
 */
#include "core/RaviDateTime.h"

#include <gtest/gtest.h>

using Ravi::RaviTimeSpan;
using Ravi::TimeSpan;

namespace {
RaviTimeSpan Span(int d, int h, int m, int s) {
    RaviTimeSpan r;
    r.days = d;
    r.hours = h;
    r.minutes = m;
    r.seconds = s;
    return r;
}

void ExpectFields(const RaviTimeSpan& r, int d, int h, int m, int s) {
    EXPECT_EQ(r.days, d);
    EXPECT_EQ(r.hours, h);
    EXPECT_EQ(r.minutes, m);
    EXPECT_EQ(r.seconds, s);
}
} // namespace

TEST(RaviTimeSpan, AddsFieldByFieldWithoutCarrying) {
    const RaviTimeSpan sum = Span(1, 23, 59, 59) + Span(0, 0, 0, 1);
    // Seconds stay at 60 instead of carrying, yet the conversion sums up to exactly two days.
    ExpectFields(sum, 1, 23, 59, 60);
    EXPECT_EQ(sum.ToTimeSpan(), TimeSpan::FromDays(2));
    ExpectFields(Span(0, 0, 0, 0) - Span(1, 2, 3, 4), -1, -2, -3, -4);
    // A field that overflows wraps around to the lowest 32-bit value.
    ExpectFields(Span(0, 0, 0, INT32_MAX) + Span(0, 0, 0, 1), 0, 0, 0, INT32_MIN);
}

TEST(RaviTimeSpan, FromTimeSpanTakesComponents) {
    ExpectFields(RaviTimeSpan(-TimeSpan::FromSeconds(90)), 0, 0, -1, -30);
    // 49 h and 61.999 s split into 2 d, 1 h, 1 min and 1 s, and the remaining 999 ms are dropped.
    ExpectFields(RaviTimeSpan(TimeSpan::FromHours(49) + TimeSpan::FromMilliseconds(61'999)), 2, 1, 1, 1);
    ExpectFields(RaviTimeSpan(), 0, 0, 0, 0);
}

TEST(RaviTimeSpan, ConvertsWithFieldsOutOfTheirRanges) {
    const TimeSpan implicitSpan = Span(0, 0, 90, 0);
    EXPECT_EQ(implicitSpan, TimeSpan::FromMinutes(90));
    EXPECT_EQ(Span(1, -1, 0, 30).ToTimeSpan(), TimeSpan::FromHours(23) + TimeSpan::FromSeconds(30));
    // Far beyond any duration a designer means: clamped, not overflowed.
    EXPECT_EQ(Span(INT32_MAX, 0, 0, 0).ToTimeSpan(), TimeSpan(INT64_MAX));
}
