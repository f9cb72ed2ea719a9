#pragma once

// The blocker marks that the board's common rules read before the blockers themselves exist:
// a screw carrying one of these is not free to be taken.
namespace board {

// An iced screw; count is the melt steps taken so far.
struct IceComponent {
    int count = 0;
};

// A screw under a shutter; initOpen: the shutter starts open.
struct ShutterComponent {
    bool initOpen = false;
};

// The screw's shutter is closed.
struct ShutterBlockedComponent {};

} // namespace board

namespace board {

// Frees what it is put on: a holding slot (the extra holding slot's cover) or a lock (keys).
struct UnlockComponent {};

} // namespace board
