#pragma once

// Keys and locks: a locked screw waits for its key and cannot be tapped until then.
namespace board {

// A locked screw waiting for its key.
struct ScrewLockComponent {};

} // namespace board
