#include "events/leagues/LeaguesSystems.h"

#include <string>

namespace GameEvents::Leagues {

void LeaguesTraits::FillNote(const LeaguesInGameNotificationComponent& note, const Leagues& leagues,
                             const Ravi::LeaguesData& record) {
    if (engine::Text* t = note.multiplierTMP.Get()) t->text = std::to_string(leagues.GetMultiplier(record.winStreak));
    if (engine::Image* coat = note.coat.Get()) coat->image = leagues.spriteHolder.GetCoat(record.userLeague);
    if (engine::Image* cup = note.cup.Get()) cup->image = leagues.spriteHolder.GetCup(record.userLeague);
}

} // namespace GameEvents::Leagues
