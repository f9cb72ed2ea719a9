#pragma once

// Ice on a screw: the tap skips an iced screw until the ice has melted.
namespace board {

// An iced screw; count is the melt steps taken so far.
struct IceComponent {
    int count = 0;
};

} // namespace board
