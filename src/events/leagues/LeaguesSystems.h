#pragma once
#include "events/framework/ScoreBoardSystems.h"
#include "events/leagues/Leagues.h"
#include "events/leagues/LeaguesComponents.h"
#include "events/leagues/LeaguesProviders.h"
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
    static Ravi::LeaguesData& Record(Ravi::DataManager& dataManager) {
        return dataManager.GameData.leaguesData;
    }
    static void Join(Ravi::DataManager& dataManager, Ravi::DateTime finishTime) {
        dataManager.Leagues().JoinEvent(finishTime);
    }
    static const Ravi::TemplateRef& NotePrefab(const Ravi::PrefabHolder& prefabs) {
        return prefabs.leaguesPrefabs.inGameNotificationPrefab;
    }
    static bool ShowsNote(const Ravi::LeaguesData&) { return true; }
    static void FillNote(const LeaguesInGameNotificationComponent& note, const Leagues& leagues,
                         const Ravi::LeaguesData& record);

    // ---- the home screen ----
    using IconComponent = LeaguesIconComponent;
    using IconClickEvent = LeaguesIconClickEvent;
    using RankAnimComponent = LeaguesIconRankUpdateAnimationComponent;
    using MultiplierAnimProvider = LeaguesMultiplierChangeAnimProvider;
    static const Ravi::TemplateRef& MenuPrefab(const Ravi::PrefabHolder& p) {
        return p.gameEventPrefabs.leaguesPopUpPrefab;
    }
    static const Ravi::TemplateRef& ParticlePrefab(const Ravi::PrefabHolder& p) {
        return p.leaguesPrefabs.homeScreenParticle;
    }
    static const Ravi::TemplateRef& RankArrowPrefab(const Ravi::PrefabHolder& p) {
        return p.leaguesPrefabs.rankUpdateAnim;
    }
    static const Ravi::TemplateRef& MultiplierAnimPrefab(const Ravi::PrefabHolder& p) {
        return p.leaguesPrefabs.leaguesMultiplierUpdateAnimPrefab;
    }
    static float Cooldown(const ::Setting* s) { return s ? s->leaguesSettings.rankUpdateAnimCooldown : 0.f; }
    static void StartEvent(Ravi::DataManager& dataManager) { dataManager.Leagues().StartEvent(); }
    static void ClearData(Ravi::DataManager& dataManager) { dataManager.Leagues().ClearLeaguesData(); }
    // A joined player always gets the finished menu: it shows the league change, with or without a prize.
    static bool KeepsMenuWhenFinished(const Leagues&, const Ravi::LeaguesData& record) {
        return record.isJoined;
    }
    // A round the player never joined: reported and cleared; the league stays.
    static void CloseAtHomeStart(Ravi::DataManager& dataManager, const Leagues&,
                                 const Ravi::LeaguesData& record);
    // Both graphics take the skin of the player's league.
    static void IconCreated(ecs::World& world, ecs::Entity icon, const Leagues& leagues,
                            const Ravi::LeaguesData& record);

    // ---- the menu ----
    using MenuComp = LeaguesMenuComponent;
    using InitMenu = InitLeaguesMenuComponent;
    using FinishedPanelComp = LeaguesFinishedPanelComponent;
    using InitFinishedPanel = InitLeaguesFinishedPanelComponent;
    using CollectClicked = LeaguesCollectClickedComponent;
    using ContinueClicked = LeaguesContinueClickedComponent;
    static const Ravi::TemplateRef& ReadyPanelPrefab(const Ravi::PrefabHolder& p) {
        return p.leaguesPrefabs.readyPanel;
    }
    static const Ravi::TemplateRef& StartedPanelPrefab(const Ravi::PrefabHolder& p) {
        return p.leaguesPrefabs.startedPanel;
    }
    static const Ravi::TemplateRef& FinishedPanelPrefab(const Ravi::PrefabHolder& p) {
        return p.leaguesPrefabs.finishedPanel;
    }
    static const Ravi::TemplateRef& InfoWindowPrefab(const Ravi::PrefabHolder& p) {
        return p.leaguesPrefabs.leaguesInfoWindowPrefab;
    }
    static const Ravi::BalloonRacePrizeData& Prize(const Leagues& leagues, const Ravi::LeaguesData& record,
                                                   int rank) {
        return leagues.GetRankRewardData(rank, record.userLeague);
    }
    // The promotion and demotion marks of the player's league.
    static void Zones(const Leagues& leagues, const Ravi::LeaguesData& record,
                      Ravi::ScoreBoard::CardData& row);
    // The player's league's coat, cup and wing in the header.
    static void Header(const LeaguesMenuComponent& menu, const Leagues& leagues,
                       const Ravi::LeaguesData& record);
    // A joined round: LeaguesEndedEvent and the league change; else LeaguesNotJoinedEvent. Then a
    // fresh record that keeps the league, not saved yet.
    static void EndRound(Ravi::DataManager& dataManager, const Leagues& leagues);
    // The outcome's text, arrow and the old and new league's pictures; collect with a prize, else continue.
    static void SetUpFinishedPanel(const LeaguesFinishedPanelComponent& panel, const Leagues& leagues,
                                   const Ravi::LeaguesData& record);
};

class LeaguesDataUpdaterSystem final : public Ravi::ScoreBoard::DataUpdaterSystem<LeaguesTraits> {};
class LeaguesDummyPlayerSystem final : public Ravi::ScoreBoard::DummyPlayerSystem<LeaguesTraits> {};
class LeaguesInGameNotificationSystem final
    : public Ravi::ScoreBoard::InGameNotificationSystem<LeaguesTraits> {};
class LeaguesUISystem final : public Ravi::ScoreBoard::MenuSystem<LeaguesTraits> {};
class LeaguesFinishedPanelSystem final : public Ravi::ScoreBoard::FinishedPanelSystem<LeaguesTraits> {};
class LeaguesHomeScreenHandlerSystem final : public Ravi::ScoreBoard::HomeScreenHandlerSystem<LeaguesTraits> {
};

} // namespace GameEvents::Leagues
