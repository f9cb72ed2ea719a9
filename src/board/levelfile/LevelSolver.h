#pragma once
#include "board/levelfile/LevelFileData.h"

#include <cstddef>
#include <string>
#include <vector>

class Setting;

namespace board {

struct SolveResult {
    bool won = false;
    bool gaveUp = false;           // the search ran out of its state budget
    std::vector<std::string> taps; // the winning taps, screw ids in order
    std::size_t statesVisited = 0;
};

// Plays the level by the board's rules with no power-ups: a tap takes a screw that nothing of a
// higher object layer covers (panels still pinned, screws still on the board, within the tap's
// circle radius); it goes to the active box if a slot fits, else to a holding slot; waiting
// screws jump in when a box fits; a full box brings the next; a panel whose screws are all
// gone falls. Blockers follow their rules move by move. Taps that fit the active box are tried
// first, so a level a greedy player wins is found at once; otherwise the search backtracks
// over distinct board states until the budget is spent.
// Unknown ids in the data are ignored; validate first for a meaningful answer.
SolveResult SolveLevel(const LevelFileData& level, const Setting& settings, std::size_t stateBudget = 200000);

} // namespace board
