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
};

class LeaguesDataUpdaterSystem final : public Ravi::ScoreBoard::DataUpdaterSystem<LeaguesTraits> {};
class LeaguesDummyPlayerSystem final : public Ravi::ScoreBoard::DummyPlayerSystem<LeaguesTraits> {};
class LeaguesInGameNotificationSystem final
    : public Ravi::ScoreBoard::InGameNotificationSystem<LeaguesTraits> {};
class LeaguesHomeScreenHandlerSystem final : public Ravi::ScoreBoard::HomeScreenHandlerSystem<LeaguesTraits> {
};

} // namespace GameEvents::Leagues
