/*
 * Turns passed levels and elapsed time into tug-of-war scores, and shows the player what a pass is
 * worth. One system adds the player's points through AddPlayerPoints, another lets the opponent
 * catch up with the clock, and both do nothing unless the shared record says a battle is started.
 * The notification system changes no score: it reads the record and the attempt count, and takes
 * its cues from components that it removes once they are handled.
 */
#include "events/tugofwar/TugOfWarSystems.h"

#include "common/data/SaveOps.h"
#include "common/level/LevelEvents.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/tugofwar/TugOfWarSave.h"
#include "ui/notification/InGameNotificationComponents.h"

#include <vector>

namespace GameEvents::TugOfWar {

using Ravi::TugOfWarBattleStatus;

bool AddPlayerPoints(Ravi::DataManager& dataManager, const TugOfWar& tugOfWar, int attempt) {
    auto& record = dataManager.GameData.tugOfWarData;
    // Tested before the first write, so a pass that earns nothing leaves lastEarnedScore and the
    // particle flag of an earlier pass in place.
    if (!record.isBattleStarted || !AttemptEarns(tugOfWar.scores, attempt)) return false;
    const int points = PointsForAttempt(tugOfWar.scores, attempt);
    record.score = Ravi::SaveOps::AddClamped(record.score, points);
    // Holds this pass alone, while score holds the sum: passes worth 10 and then 5, from a score
    // of 0, leave score 15 and lastEarnedScore 5.
    record.lastEarnedScore = points;
    record.spawnParticleWhenReturnedToHomeScreen = true;
    dataManager.Save();
    return true;
}

void TugOfWarDataUpdaterSystem::OnAwake() {
    attemptStart_ = Ravi::RaviDateTime::Now();
}

void TugOfWarDataUpdaterSystem::OnUpdate(float) {
    if (!dataManager) return;
    ecs::World& w = *world();
    // Handled before the early returns, so the attempt's start is known even if the battle begins
    // or the event appears later in the level.
    if (Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelStartedEvent>(w))
        attemptStart_ = Ravi::RaviDateTime::Now();
    const TugOfWar* tugOfWar = FindTugOfWar(events);
    if (!tugOfWar || !dataManager->GameData.tugOfWarData.isBattleStarted) return;
    // A level begun after the battle's end is not part of it.
    if (attemptStart_ >= BattleEndTime(dataManager->GameData.tugOfWarData, *tugOfWar)) return;
    // The start of the attempt decides, not the moment of the pass: with an end at 12:00, a level
    // begun at 11:59 and passed at 12:03 still earns while the battle is marked as started.
    for (const auto& passed : Ravi::Ecs::ListenEvent<Game::ManagerSystem::LevelPassedEvent>(w))
        if (!AddPlayerPoints(*dataManager, *tugOfWar, passed.count)) break;
}

void TugOfWarDummyPlayerSystem::OnUpdate(float) {
    if (!dataManager) return;
    const TugOfWar* tugOfWar = FindTugOfWar(events);
    const auto& record = dataManager->GameData.tugOfWarData;
    if (!tugOfWar || !record.isBattleStarted || !record.opponentData) return;
    // Nothing falls due after the end: the last level is due at the very end.
    const Ravi::DateTime now = Ravi::RaviDateTime::Now();
    const Ravi::DateTime end = BattleEndTime(record, *tugOfWar);
    // The clock is capped at the battle's end, so a long absence does not play levels beyond it. A
    // result of 0 skips the refresh below, which would otherwise be requested on every update.
    if (PlayDueOpponentLevels(*dataManager, *tugOfWar, now < end ? now : end) == 0) return;
    ecs::World& w = *world();
    panels.ForEach([&](ecs::Entity e, TugOfWarBattlePanelComponent&) {
        w.GetPool<UpdateTugOfWarBattlePanelScoreComponent>().Set(e, {0.f});
    });
    scenes.ForEach([&](ecs::Entity e, TugOfWarMenuAnimComponent&) {
        w.GetPool<SetTugOfWarMenuAnimComponent>().Set(e, {record.battleStatus});
    });
}

void TugOfWarInGameNotificationSystem::OnAwake() {
    if (!dataManager) return;
    ecs::World& w = *world();
    // The countdown and the attempt number sit on separate entities because the countdown is
    // removed before the banner is filled, and the banner still needs the number.
    w.GetPool<SendTugOfWarInGameNotificationComponent>().Set(w.CreateEntity(), {0.5f});
    // The stored count excludes the attempt now being played: with 2 counted, this is attempt 3.
    w.GetPool<TugOfWarInGameNotificationDataComponent>().Set(
        w.CreateEntity(), {dataManager->GameData.tryCountForActiveLevel + 1});
}

void TugOfWarInGameNotificationSystem::OnUpdate(float deltaTime) {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    const TugOfWar* tugOfWar = FindTugOfWar(events);
    const auto& record = dataManager->GameData.tugOfWarData;
    int tryCount = 1;
    notificationData.ForEach(
        [&](ecs::Entity, TugOfWarInGameNotificationDataComponent& data) { tryCount = data.tryCount; });

    // The entity is noted during the walk and removed after it, so the query is not changed while
    // it is being iterated.
    ecs::Entity due;
    sends.ForEach([&](ecs::Entity e, SendTugOfWarInGameNotificationComponent& send) {
        send.delay -= deltaTime;
        if (send.delay <= 0) due = e;
    });
    if (!due.IsNull()) {
        // Removed whether or not a banner follows: the conditions are tested once, when the delay
        // runs out, and a battle starting later in the level brings no banner.
        w.RemoveEntity(due);
        if (tugOfWar && record.isStarted && record.isBattleStarted &&
            AttemptEarns(tugOfWar->scores, tryCount))
            w.GetPool<ui::RequestInGameNotificationComponent>().Set(
                w.CreateEntity(), {prefabHolder->tugOfWarPrefabs.inGameNotificationPrefab});
    }

    // The properties component marks a banner whose texts are not filled yet. Removing it after
    // the walk keeps the texts from being written again on the next update.
    ecs::Entity shown;
    banners.ForEach([&](ecs::Entity e, TugOfWarInGameNotificationComponent& banner,
                        SetTugOfWarInGameNotificationPropertiesComponent&) {
        shown = e;
        if (!tugOfWar) return;
        if (engine::Text* t = banner.rewardAmountTMP.Get())
            t->text = std::to_string(PointsForAttempt(tugOfWar->scores, tryCount));
        if (engine::Text* t = banner.tryCountTMP.Get()) t->text = Ordinal(tryCount) + " Try";
    });
    if (!shown.IsNull()) w.GetPool<SetTugOfWarInGameNotificationPropertiesComponent>().Remove(shown);

    ecs::Entity card;
    failCards.ForEach(
        [&](ecs::Entity e, TugOfWarFailContentComponent& content, TugOfWarFailContentInitComponent&) {
            card = e;
            if (!tugOfWar) return;
            // The count is read when the card appears, not taken from the number stored in
            // OnAwake, so changes made during the level are included.
            if (engine::Text* t = content.scoreTMP.Get())
                t->text = std::to_string(
                    PointsForAttempt(tugOfWar->scores, dataManager->GameData.tryCountForActiveLevel));
        });
    if (!card.IsNull()) w.GetPool<TugOfWarFailContentInitComponent>().Remove(card);
}

} // namespace GameEvents::TugOfWar
