#pragma once

namespace board {

// The sorting layers of the board's renderers. A screw on its way out of the board is drawn on
// Unscrewed, above every board layer and every box.
struct SortingLayers {
    static constexpr int Default = 0;
    static constexpr int Unscrewed = 1;
};

} // namespace board
