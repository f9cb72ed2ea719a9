#pragma once

// The win and fail checks' own marks.
namespace board {

struct InstantFailComponent {};

} // namespace board
