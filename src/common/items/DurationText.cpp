/*
 * Writes a time span as countdown text into the caller's buffer; the returned view points into
 * that buffer, so it is valid only while the buffer lives and is not rewritten.
 */
#include "common/items/DurationText.h"

#include <charconv>
#include <cstdint>

namespace Ravi {
namespace {

// v in at least two digits, a minus first when negative.
char* TwoDigits(char* out, char* end, std::int64_t v) {
    if (v < 0) {
        *out++ = '-';
        v = -v;
    }
    if (v < 10) *out++ = '0';
    return std::to_chars(out, end, v).ptr;
}

} // namespace

std::string_view DurationText(TimeSpan span, DurationTextBuffer& buffer) {
    const std::int64_t ticks = span.Ticks();
    const std::int64_t hours = ticks / TimeSpan::TicksPerHour;
    // For 3723 seconds this is 62 % 60 = 2, beside 1 hour and 3 seconds: "1:02:03".
    const std::int64_t minutes = ticks / TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = ticks / TimeSpan::TicksPerSecond % 60;
    char* out = buffer.data();
    char* const end = buffer.data() + buffer.size();
    if (hours > 0) {
        out = std::to_chars(out, end, hours).ptr;
        *out++ = ':';
    }
    out = TwoDigits(out, end, minutes);
    *out++ = ':';
    out = TwoDigits(out, end, seconds);
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

} // namespace Ravi
