#pragma once
#include "core/DateTime.h"

#include <array>
#include <string_view>

namespace Ravi {

// Room for any countdown text (the longest is "256204778:59:59").
using DurationTextBuffer = std::array<char, 32>;

// A countdown as the item counters and the lives display write it: all of its hours (a day or
// more keeps counting them: 25 hours read "25:00:00"), a colon, minutes and seconds in two digits
// each ("1:02:03"); without hours ("01:30") while fewer than one is left. Fractions of a second
// are dropped; a negative span keeps the minus on each part ("-01:-30"). Written into buffer.
std::string_view DurationText(TimeSpan span, DurationTextBuffer& buffer);

} // namespace Ravi
