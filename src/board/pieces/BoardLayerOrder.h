#pragma once

namespace board {

// The base sorting order of a board layer: layers 9..19 map to 0..10000 in steps of 1000, so
// every layer has room for the offsets of its pieces; anything else sorts below them all.
struct BoardLayerOrder {
    static constexpr int GetOrder(int layer) { return layer >= 9 && layer < 20 ? layer * 1000 - 9000 : -1000; }
};

} // namespace board
