/*
 * Supplies the Leagues' side of the shared score-board systems, which call these static functions
 * with the event's asset and the player's saved record. Most of them turn the record's league into
 * pictures, marks or a skin, and treat every widget as optional. The others close a round: one
 * path is for a round nobody joined and saves at once, while EndRound handles both cases and
 * leaves saving to its caller. The outcome is worked out from the record, so whatever shows or
 * reports it must run before the record is reset.
 */
#include "events/leagues/LeaguesSystems.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"

#include <string>

namespace GameEvents::Leagues {

void LeaguesTraits::FillNote(const LeaguesInGameNotificationComponent& note, const Leagues& leagues,
                             const Ravi::LeaguesData& record) {
    // The number shown is the multiplier the asset gives for the current win streak, not the
    // streak itself.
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
    // The path runs from the icon's entity through its object link to the provider on that object.
    // If any step is missing, the icon keeps its present skin.
    engine::GameObject* object = links.Has(icon) ? links.Get(icon).object.Get() : nullptr;
    auto* provider = object ? object->GetComponent<LeaguesIconProvider>() : nullptr;
    if (provider) provider->SetLeagueSkin(record.userLeague);
}

void LeaguesTraits::Zones(const Leagues& leagues, const Ravi::LeaguesData& record,
                          Ravi::ScoreBoard::CardData& row) {
    // The row's rank must be filled in before this call, since both marks depend on it. Demotion
    // also takes the number of rows on the board.
    row.willDemote =
        leagues.ShouldDemote(row.rank, record.userLeague, static_cast<int>(record.userScores.size()));
    row.willPromote = leagues.ShouldPromote(row.rank, record.userLeague);
}

void LeaguesTraits::Header(const LeaguesMenuComponent& menu, const Leagues& leagues,
                           const Ravi::LeaguesData& record) {
    const auto& sprites = leagues.spriteHolder;
    if (engine::Image* i = menu.headerCoat.Get()) i->image = sprites.GetCoat(record.userLeague);
    if (engine::Image* i = menu.headerCup.Get()) i->image = sprites.GetCup(record.userLeague);
    if (engine::Image* i = menu.headerWing.Get()) i->image = sprites.GetWing(record.userLeague);
}

void LeaguesTraits::EndRound(Ravi::DataManager& dataManager, const Leagues& leagues) {
    // This is a reference to the live record, so the reset below changes the saved data in place.
    auto& record = dataManager.GameData.leaguesData;
    // Kept in a local because the reset wipes the record; a player who did not join keeps this
    // league.
    LeagueType league = record.userLeague;
    if (record.isJoined) {
        // The outcome and the event both read the score, rank and league, so they have to come
        // before the reset.
        const RoundOutcome outcome = GetRoundOutcome(leagues, record);
        Ravi::SaveOps::SendDefault(Ravi::LeaguesEndedEvent{
            {}, record.hoursLeftWhenJoined, record.UserScore(), record.UserRank(), outcome.from, outcome.to});
        league = outcome.to;
    } else {
        Ravi::SaveOps::SendDefault(Ravi::LeaguesNotJoinedEvent{});
    }
    record = {};
    record.userLeague = league;
}

void LeaguesTraits::SetUpFinishedPanel(const LeaguesFinishedPanelComponent& panel, const Leagues& leagues,
                                       const Ravi::LeaguesData& record) {
    // Needs the record as it stood before EndRound, which clears the scores and may change the
    // league.
    const RoundOutcome o = GetRoundOutcome(leagues, record);
    const auto show = [](const engine::Handle<engine::GameObject>& h, bool on) {
        if (engine::GameObject* g = h.Get()) g->SetActive(on);
    };
    // The two buttons are opposites on the same flag, so the panel offers exactly one way on when
    // both exist.
    if (engine::Button* b = panel.collectButton.Get()) b->gameObject().SetActive(o.earned);
    if (engine::Button* b = panel.continueButton.Get()) b->gameObject().SetActive(!o.earned);
    show(panel.demotePromoteParent, o.demoted || o.promoted);
    show(panel.demoteArrow, o.demoted);
    show(panel.promoteArrow, o.promoted);
    // The shift is relative to the current position: running this twice on one panel would change
    // y by -260.
    if (!o.demoted && !o.promoted)
        if (engine::RectTransform* t = panel.textParent.Get())
            t->anchoredPosition.y -= 130; // into the room the league change would take
    const auto& sprites = leagues.spriteHolder;
    if (engine::Image* i = panel.previousCoat.Get()) i->image = sprites.GetCoat(o.from);
    if (engine::Image* i = panel.previousCup.Get()) i->image = sprites.GetCup(o.from);
    if (engine::Image* i = panel.nextCoat.Get()) i->image = sprites.GetCoat(o.to);
    if (engine::Image* i = panel.nextCup.Get()) i->image = sprites.GetCup(o.to);
    if (engine::Text* t = panel.demotePromoteTMP.Get()) t->text = o.text;
}

} // namespace GameEvents::Leagues
