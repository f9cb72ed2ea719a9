/*
 * Resets the Leagues record at a round's end and reads or writes the player's score, going to disk
 * only when something was changed.
 */
#include "events/leagues/LeaguesSave.h"

#include <utility>

namespace Ravi {

LeaguesSave DataManager::Leagues() {
    return LeaguesSave(*this);
}

void LeaguesSave::ClearLeaguesData() {
    LeaguesData fresh;
    // The league is copied out first, because the next assignment replaces the whole record.
    fresh.userLeague = Own().userLeague;
    Own() = std::move(fresh);
    owner_.Save();
}

void LeaguesSave::SetLeagueScore(int score) {
    if (ScoreBoard::SetPlayerScore(Own(), score, "leaguesData")) owner_.Save();
}

int LeaguesSave::GetLeagueScore() const {
    return Own().UserScore();
}

} // namespace Ravi
