/*
 * Binds the Bullseye to the shared score-board systems at compile time. BullseyeTraits names the
 * component types, the save record, the prefabs and the few rules that differ for this event, and
 * the system classes at the end are the kit's templates filled in with it. The traits hold no
 * state: their functions are static and work on the data manager, asset or record passed in. A
 * change here therefore reaches both the level and the home-screen systems.
 */
#pragma once
#include "events/bullseye/Bullseye.h"
#include "events/bullseye/BullseyeComponents.h"
#include "events/bullseye/BullseyeProviders.h"
#include "events/bullseye/BullseyeSave.h"
#include "events/framework/ScoreBoardSystems.h"

// The Bullseye's board in both scenes: first-try wins scoring, the streak lost by a level left
// unwon, the simulated users arriving and playing on the clock, and the in-level note.
namespace GameEvents::Bullseye {

// What the score-board kit needs to know of the Bullseye.
struct BullseyeTraits {
    using Asset = Bullseye;
    using EventComponent = BullseyeComponent;
    using SendNote = SendBullseyeInGameNotificationComponent;
    using NoteComponent = BullseyeInGameNotificationComponent;
    using NoteInit = BullseyeInGameNotificationInitComponent;
    static constexpr Ravi::GameEventType kType = Ravi::GameEventType::Bullseye;

    // Null until the event entity's component has been given its asset.
    static const Bullseye* AssetOf(const BullseyeComponent& own) { return own.bullseye; }
    // A live reference into the game data: writes through it change the record at once but reach
    // the save only with a later Save.
    static Ravi::BullseyeData& Record(Ravi::DataManager& dataManager) {
        return dataManager.GameData.bullseyeData;
    }
    static void Join(Ravi::DataManager& dataManager, Ravi::DateTime finishTime) {
        dataManager.Bullseye().JoinEvent(finishTime);
    }
    static const Ravi::TemplateRef& NotePrefab(const Ravi::PrefabHolder& prefabs) {
        return prefabs.bullseyePrefabs.inGameNotificationPrefab;
    }
    // Only a first try can score, so only then is the note worth showing.
    static bool ShowsNote(const Ravi::BullseyeData& record) { return record.isFirstTry; }
    // Writes the multiplier for the record's present first-try streak into the note's label, if it
    // has one.
    static void FillNote(const BullseyeInGameNotificationComponent& note, const Bullseye& bullseye,
                         const Ravi::BullseyeData& record);

    // ---- the home screen ----
    using IconComponent = BullseyeIconComponent;
    using IconClickEvent = BullseyeIconClickEvent;
    using RankAnimComponent = BullseyeIconRankUpdateAnimationComponent;
    using MultiplierAnimProvider = BullseyeMultiplierChangeAnimProvider;
    static const Ravi::TemplateRef& MenuPrefab(const Ravi::PrefabHolder& p) {
        return p.gameEventPrefabs.bullseyePopUpPrefab;
    }
    static const Ravi::TemplateRef& ParticlePrefab(const Ravi::PrefabHolder& p) {
        return p.bullseyePrefabs.homeScreenParticle;
    }
    static const Ravi::TemplateRef& RankArrowPrefab(const Ravi::PrefabHolder& p) {
        return p.bullseyePrefabs.rankUpdateAnim;
    }
    static const Ravi::TemplateRef& MultiplierAnimPrefab(const Ravi::PrefabHolder& p) {
        return p.bullseyePrefabs.bullseyeMultiplierUpdateAnimPrefab;
    }
    // Without settings the cooldown is zero.
    static float Cooldown(const ::Setting* s) { return s ? s->bullseyeSettings.rankUpdateAnimCooldown : 0.f; }
    static void StartEvent(Ravi::DataManager& dataManager) { dataManager.Bullseye().StartEvent(); }
    // Drops the record without sending an event, unlike CloseAtHomeStart and EndRound, which both
    // report how the round ended.
    static void ClearData(Ravi::DataManager& dataManager) { dataManager.Bullseye().ClearBullseyeData(); }
    // A joined player with a prize for the final rank gets the menu, which pays it and ends the round.
    static bool KeepsMenuWhenFinished(const Bullseye& bullseye, const Ravi::BullseyeData& record) {
        // Joining is tested first, so the rank of a player who never joined is not looked up. A
        // joined player whose rank has an empty reward list gets false as well.
        return record.isJoined && !bullseye.GetRankRewards(record.UserRank()).empty();
    }
    static void CloseAtHomeStart(Ravi::DataManager& dataManager, const Bullseye&,
                                 const Ravi::BullseyeData& record) {
        // The flag is passed by value, so emptying the record inside the call cannot change which
        // event is sent. This path saves, while EndRound leaves that to its caller.
        dataManager.Bullseye().ClearBullseyeDataWithAnalytics(record.isJoined);
    }
    // Empty because the Bullseye adds nothing of its own to a new icon.
    static void IconCreated(ecs::World&, ecs::Entity, const Bullseye&, const Ravi::BullseyeData&) {}

    // ---- the menu ----
    using MenuComp = BullseyeMenuComponent;
    using InitMenu = InitBullseyeMenuComponent;
    using FinishedPanelComp = BullseyeFinishedPanelComponent;
    using InitFinishedPanel = InitBullseyeFinishedPanelComponent;
    using CollectClicked = BullseyeCollectClickedComponent;
    struct ContinueClicked {}; // the Bullseye's finished panel only collects
    static const Ravi::TemplateRef& ReadyPanelPrefab(const Ravi::PrefabHolder& p) {
        return p.bullseyePrefabs.readyPanel;
    }
    static const Ravi::TemplateRef& StartedPanelPrefab(const Ravi::PrefabHolder& p) {
        return p.bullseyePrefabs.startedPanel;
    }
    static const Ravi::TemplateRef& FinishedPanelPrefab(const Ravi::PrefabHolder& p) {
        return p.bullseyePrefabs.finishedPanel;
    }
    static const Ravi::TemplateRef& InfoWindowPrefab(const Ravi::PrefabHolder& p) {
        return p.bullseyePrefabs.bullseyeInfoWindowPrefab;
    }
    // The prize depends on the rank alone, so the record is not read.
    static const Ravi::BalloonRacePrizeData& Prize(const Bullseye& bullseye, const Ravi::BullseyeData&,
                                                   int rank) {
        return bullseye.GetRankRewardData(rank);
    }
    // Left empty, so the card data stays as the kit passed it in.
    static void Zones(const Bullseye&, const Ravi::BullseyeData&, Ravi::ScoreBoard::CardData&) {}
    // Empty too: the Bullseye writes nothing extra to the menu's header.
    static void Header(const BullseyeMenuComponent&, const Bullseye&, const Ravi::BullseyeData&) {}
    // BullseyeEndedEvent (or BullseyeNotJoinedEvent) and a fresh record, not saved yet.
    static void EndRound(Ravi::DataManager& dataManager, const Bullseye& bullseye);
    // Shows either the collect or the continue button, depending on whether the final rank has
    // rewards.
    static void SetUpFinishedPanel(const BullseyeFinishedPanelComponent& panel, const Bullseye& bullseye,
                                   const Ravi::BullseyeData& record);
};

// This class and those below add no code; their behaviour is the kit's template run with
// BullseyeTraits, so a Bullseye-only change belongs in the traits, and a change in the kit reaches
// the other events built on it.
class BullseyeDataUpdaterSystem final : public Ravi::ScoreBoard::DataUpdaterSystem<BullseyeTraits> {};
class BullseyeDummyPlayerSystem final : public Ravi::ScoreBoard::DummyPlayerSystem<BullseyeTraits> {};
class BullseyeInGameNotificationSystem final
    : public Ravi::ScoreBoard::InGameNotificationSystem<BullseyeTraits> {};
class BullseyeUISystem final : public Ravi::ScoreBoard::MenuSystem<BullseyeTraits> {};
class BullseyeFinishedPanelSystem final : public Ravi::ScoreBoard::FinishedPanelSystem<BullseyeTraits> {};
class BullseyeHomeScreenHandlerSystem final
    : public Ravi::ScoreBoard::HomeScreenHandlerSystem<BullseyeTraits> {};

} // namespace GameEvents::Bullseye
