#pragma once
#include "common/data/DataEvents.h"
#include "events/framework/ScoreBoardKit.h"

// The Leagues' operations on their save record: the round's board and streak (the kit's) and the
// clear that ends it, which keeps the player's league.
namespace Ravi {

class LeaguesSave final
    : public ScoreBoard::ScoreBoardSave<LeaguesData, &Data::leaguesData, LeaguesJoinedEvent> {
public:
    using ScoreBoardSave::ScoreBoardSave;

    // A fresh record that keeps userLeague, saved; sends nothing (the Leagues systems send theirs).
    void ClearLeaguesData();
    // The player's score on the board (a tuning aid); nothing without the player's row.
    void SetLeagueScore(int score);
    int GetLeagueScore() const; // -1 without the player's row
};

} // namespace Ravi
