#include "events/leagues/LeaguesSystems.h"

#include "common/data/SaveOps.h"

#include <string>

namespace GameEvents::Leagues {

void LeaguesTraits::FillNote(const LeaguesInGameNotificationComponent& note, const Leagues& leagues,
                             const Ravi::LeaguesData& record) {
    if (engine::Text* t = note.multiplierTMP.Get())
        t->text = std::to_string(leagues.GetMultiplier(record.winStreak));
    if (engine::Image* coat = note.coat.Get()) coat->image = leagues.spriteHolder.GetCoat(record.userLeague);
    if (engine::Image* cup = note.cup.Get()) cup->image = leagues.spriteHolder.GetCup(record.userLeague);
}

void LeaguesTraits::CloseAtHomeStart(Ravi::DataManager& dataManager, const Leagues&,
                                     const Ravi::LeaguesData&) {
    Ravi::SaveOps::SendDefault(Ravi::LeaguesNotJoinedEvent{});
    dataManager.Leagues().ClearLeaguesData();
}

void LeaguesTraits::IconCreated(ecs::World& world, ecs::Entity icon, const Leagues&,
                                const Ravi::LeaguesData& record) {
    auto& links = world.GetPool<Ravi::Ecs::ObjectLink>();
    engine::GameObject* object = links.Has(icon) ? links.Get(icon).object.Get() : nullptr;
    auto* provider = object ? object->GetComponent<LeaguesIconProvider>() : nullptr;
    if (provider) provider->SetLeagueSkin(record.userLeague);
}

} // namespace GameEvents::Leagues
