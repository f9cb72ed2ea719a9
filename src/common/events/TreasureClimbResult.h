#pragma once

// How a player's Treasure Climb ended: the race end's report names it.
namespace GameEvents::TreasureClimb {
enum class TreasureClimbResultType { Success = 0, RankFail = 1, OneShotFail = 2 };
} // namespace GameEvents::TreasureClimb
