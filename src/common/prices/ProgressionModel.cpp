/*
 * Turns a level into a table value by clamping it to the table's ends.
 */
#include "common/prices/ProgressionModel.h"

#include <algorithm>

namespace common {

float TableBasedProgression::GetValueForLevel(int level) const {
    // Has to come first: an empty table would give clamp an upper bound below its lower one.
    if (valueForLevel.empty()) return 0;
    const int last = GetMaxLevel();
    return valueForLevel[static_cast<std::size_t>(std::clamp(level, 1, last) - 1)];
}

} // namespace common
