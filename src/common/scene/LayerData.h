#pragma once

namespace common {

struct LayerData {
    // Base sorting order of a board layer: layers 9 to 19 map to 0, 1000, ... 10000; any other
    // layer sorts below them all.
    static constexpr int GetOrder(int layer) {
        return layer >= 9 && layer < 20 ? layer * 1000 - 9000 : -1000;
    }
};

} // namespace common
