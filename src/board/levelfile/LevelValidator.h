#pragma once
#include "board/levelfile/LevelFileData.h"

#include <vector>

class Setting;

namespace board {

// Every reason the level cannot be played as written, each naming its object: references that
// do not resolve, layers and counts out of range, boxes whose shapes do not cover their slots,
// screws and slots that do not match one for one, screws too near the slots or the box row for
// the tap's snap distance, screws outside their panels or the view, blockers that contradict
// each other, and, when all of that holds and the solver is asked for, a level it cannot win
// with its holding slots.
enum class Winnability {
    Solve, // the level checker and the generator: every authored level is proved winnable there
    Trust, // the game's loader: a search over board states has no place in a load
};
std::vector<Problem> ValidateLevel(const LevelFileData& level, const Setting& settings,
                                   Winnability winnability = Winnability::Solve);

} // namespace board
