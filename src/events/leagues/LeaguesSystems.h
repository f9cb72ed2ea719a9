#pragma once
#include "events/framework/ScoreBoardSystems.h"
#include "events/leagues/Leagues.h"
#include "events/leagues/LeaguesComponents.h"
#include "events/leagues/LeaguesSave.h"

// The Leagues' board in both scenes: every win scoring by the streak, the streak lost by a level
// left unwon, the simulated users of the player's league arriving and playing on the clock, and
// the in-level note with the league's coat and cup.
namespace GameEvents::Leagues {

// What the score-board kit needs to know of the Leagues.
struct LeaguesTraits {
    using Asset = Leagues;
    using EventComponent = LeaguesComponent;
    using SendNote = SendLeaguesInGameNotificationComponent;
    using NoteComponent = LeaguesInGameNotificationComponent;
    using NoteInit = LeaguesInGameNotificationInitComponent;
    static constexpr Ravi::GameEventType kType = Ravi::GameEventType::Leagues;

    static const Leagues* AssetOf(const LeaguesComponent& own) { return own.leagues; }
    static Ravi::LeaguesData& Record(Ravi::DataManager& dataManager) { return dataManager.GameData.leaguesData; }
    static void Join(Ravi::DataManager& dataManager, Ravi::DateTime finishTime) {
        dataManager.Leagues().JoinEvent(finishTime);
    }
    static const Ravi::TemplateRef& NotePrefab(const Ravi::PrefabHolder& prefabs) {
        return prefabs.leaguesPrefabs.inGameNotificationPrefab;
    }
    static bool ShowsNote(const Ravi::LeaguesData&) { return true; }
    static void FillNote(const LeaguesInGameNotificationComponent& note, const Leagues& leagues,
                         const Ravi::LeaguesData& record);
};

class LeaguesDataUpdaterSystem final : public Ravi::ScoreBoard::DataUpdaterSystem<LeaguesTraits> {};
class LeaguesDummyPlayerSystem final : public Ravi::ScoreBoard::DummyPlayerSystem<LeaguesTraits> {};
class LeaguesInGameNotificationSystem final : public Ravi::ScoreBoard::InGameNotificationSystem<LeaguesTraits> {};

} // namespace GameEvents::Leagues
