#pragma once

// Shutters over screws: the tap skips a screw whose shutter is closed.
namespace board {

// A screw under a shutter; initOpen: the shutter starts open.
struct ShutterComponent {
    bool initOpen = false;
};

// The screw's shutter is closed.
struct ShutterBlockedComponent {};

} // namespace board
