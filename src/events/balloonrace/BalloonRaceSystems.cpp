/*
 * Moves the race forward during play and shows its state in a level. JoinRace builds the list of
 * racers, PlayDueRacers works off the simulated racers' schedules against the clock, and the
 * updater systems turn level events into the player's wins, losses and played levels. All of them
 * change the same saved record through BalloonRaceSave. The notification and fail card systems
 * only read it, filling views that their providers have tagged for initialisation.
 */
#include "events/balloonrace/BalloonRaceSystems.h"

#include "common/data/SaveOps.h"
#include "common/level/LevelEvents.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/balloonrace/BalloonRaceProviders.h"
#include "events/balloonrace/BalloonRaceSave.h"
#include "ui/notification/InGameNotificationComponents.h"

#include <algorithm>
#include <vector>

namespace GameEvents::BalloonRace {

using Ravi::BalloonRaceData;
using Ravi::kPlayerUserId;

// Plays every level that has fallen due by now for each simulated racer, then restarts the
// schedules if all of them have run out and nobody has finished. Since it works from stored times,
// it also catches up on the time the game was closed.
void PlayDueRacers(Ravi::DataManager& dataManager, const BalloonRace& race, Ravi::DateTime now) {
    auto& record = dataManager.GameData.balloonRaceData;
    bool anyPlayLeft = false;
    for (std::size_t i = 0; i < record.usersData.size(); ++i) {
        if (record.usersData[i].userId == kPlayerUserId) continue;
        auto& racer = record.usersData[i];
        if (racer.winCount >= race.levelCount) {
            anyPlayLeft = true; // finished: it keeps the others from starting over
            continue;
        }
        const auto& profile = race.GetProfile(racer.profileIndex);
        // An index past the last session means the schedule is used up: with two sessions, index 2
        // leaves the racer idle until the restart below.
        if (racer.sessionIndex < 0 || racer.sessionIndex >= static_cast<int>(profile.playSessions.size()))
            continue;
        anyPlayLeft = true;
        // A join time that can't be parsed is replaced by now for this pass.
        const Ravi::DateTime joinTime = Ravi::DateTime::ParseInvariant(racer.joinTime).value_or(now);
        // Indexes and copies, not references held across the rules, which look the racer up by id.
        int sessionIndex = racer.sessionIndex, sessionLevel = racer.sessionLevel;
        const int id = racer.userId;
        const int played = Ravi::SimulatedOpponents::PlayDueLevelsUntil(
            profile, sessionIndex, sessionLevel, joinTime, now,
            [&](int, bool won) {
                if (won)
                    dataManager.BalloonRace().UpdatePlayerDataWin(id);
                else
                    dataManager.BalloonRace().UpdatePlayerDataLose(id);
            },
            [&] { return record.usersData[i].winCount >= race.levelCount; });
        record.usersData[i].sessionIndex = sessionIndex;
        record.usersData[i].sessionLevel = sessionLevel;
        if (played > 0) dataManager.Save(); // where the schedule stands, so a restart replays nothing
    }
    // A racer that used up its last session in this very pass still counts as having play left, so
    // the restart comes on a later pass. With fewer than two entries there is no opponent to
    // restart.
    if (anyPlayLeft || record.usersData.size() < 2) return;
    const std::string nowText = now.ToInvariantString();
    // Starts at 1 because JoinRace puts the player at index 0. Only the schedule begins again; win
    // counts stay.
    for (std::size_t i = 1; i < record.usersData.size(); ++i) {
        auto& racer = record.usersData[i];
        racer.sessionIndex = 0;
        racer.sessionLevel = 1;
        racer.joinTime = nowText;
    }
    dataManager.Save();
}

// Neither JoinEvent nor AddUserToDataList saves, so the single save at the end writes the try
// count, the racers and the reward together.
void JoinRace(Ravi::DataManager& dataManager, const BalloonRace& race,
              const common::NicknameDatabaseSO* nicknames, const common::AvatarDatabaseSO* avatars) {
    auto& record = dataManager.GameData.balloonRaceData;
    record.eventTryCount = Ravi::SaveOps::AddClamped(record.eventTryCount, 1);
    dataManager.BalloonRace().JoinEvent();
    record.usersData.clear();
    const std::string now = Ravi::RaviDateTime::Now().ToInvariantString();
    BalloonRaceData::EventUsersData player;
    player.userId = kPlayerUserId;
    player.avatarId = dataManager.GameData.playerData.avatarID;
    // The player follows no simulated profile; PlayDueRacers skips this entry by its user id
    // before a profile is looked up.
    player.profileIndex = -1;
    player.joinTime = now;
    dataManager.BalloonRace().AddUserToDataList(player);
    // Seeding both lists with the player's values keeps the draws from handing a racer the
    // player's id or, where the database allows, the same avatar.
    std::vector<int> takenNames{kPlayerUserId};
    std::vector<int> takenAvatars{player.avatarId};
    // The player counts towards maxUserCount: a value of 5 adds four racers.
    for (int i = 1; i < race.maxUserCount; ++i) {
        BalloonRaceData::EventUsersData racer;
        // Without a nickname database the loop index serves as the id, which keeps the racers
        // distinct from one another.
        racer.userId = nicknames ? Ravi::SimulatedOpponents::DrawUniqueNicknameId(*nicknames, takenNames)
                                 : static_cast<int>(i);
        racer.avatarId =
            avatars ? Ravi::SimulatedOpponents::DrawDifferentAvatarId(*avatars, takenAvatars) : 0;
        racer.profileIndex = race.GetRandomProfileIndex();
        racer.joinTime = now;
        racer.sessionLevel = 1;
        takenNames.push_back(racer.userId);
        takenAvatars.push_back(racer.avatarId);
        dataManager.BalloonRace().AddUserToDataList(racer);
    }
    // Drawn once at joining and stored, so the prize stays the same for the whole run.
    record.rewardData = race.GetRandomReward();
    dataManager.Save();
}

// Several success events seen in one update count as one win.
void BalloonRaceWinDataUpdaterSystem::OnUpdate(float) {
    if (!dataManager || !Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelSuccessEvent>(*world())) return;
    auto& record = dataManager->GameData.balloonRaceData;
    if (!record.isStarted || !record.isJoined) return;
    record.spawnParticleWhenReturnedToHomeScreen = true;
    dataManager->BalloonRace().UpdatePlayerDataWin(kPlayerUserId);
    // Needed even though a counted win has already been saved: UpdatePlayerDataWin returns without
    // saving when the player may not reach the finish, and the particle flag would be lost.
    dataManager->Save();
}

// A give-up is charged when the system wakes, from components already present in the world. A
// second one finds the count at 0 and changes no progress.
void BalloonRaceFailDataUpdaterSystem::OnAwake() {
    if (!dataManager) return;
    const auto& record = dataManager->GameData.balloonRaceData;
    if (!record.isStarted || !record.isJoined) return;
    giveUps.ForEach([&](ecs::Entity, Game::ManagerSystem::LastLevelGiveUpComponent&) {
        dataManager->BalloonRace().UpdatePlayerDataLose(kPlayerUserId);
    });
}

void BalloonRaceFailDataUpdaterSystem::OnUpdate(float) {
    if (!dataManager || !Ravi::Ecs::HasEvent<Game::ManagerSystem::LevelStartedEvent>(*world())) return;
    auto& record = dataManager->GameData.balloonRaceData;
    if (!record.isStarted || !record.isJoined) return;
    // Counts levels started, won or lost. EndRun reports the number and resets it.
    record.playedLevelCount = Ravi::SaveOps::AddClamped(record.playedLevelCount, 1);
    dataManager->Save();
}

void BalloonRaceDummyPlayerSystem::OnUpdate(float) {
    if (!dataManager) return;
    const BalloonRace* race = nullptr;
    Ravi::GameEventStatus status = Ravi::GameEventStatus::Closed;
    events.ForEach([&](ecs::Entity, BalloonRaceComponent& own, Ravi::GameEventStatusComponent& s) {
        // Only the first race event found is used, together with its own status.
        if (race) return;
        race = own.balloonRace;
        status = s.status;
    });
    if (!race || status != Ravi::GameEventStatus::Started) return;
    // Nothing is played while the menus query has a match, so the counts don't move under it.
    // Levels falling due meanwhile are played on the first update after it empties.
    if (!dataManager->GameData.balloonRaceData.isJoined || !menus.IsEmpty()) return;
    PlayDueRacers(*dataManager, *race, Ravi::RaviDateTime::Now());
}

// Spreads racers on the same step evenly around its centre, 15 apart. Three racers on one step
// start at (1 - 3) * 0.5 * 15 = -15 and get -15, 0 and 15. Walking from the back gives the last of
// them the leftmost place and the first, the player if among them, the rightmost.
std::vector<BannerSpot> BannerSpots(const std::vector<int>& winCounts, int levelCount) {
    constexpr float kGap = 15;
    const int steps = std::max(1, levelCount);
    std::vector<BannerSpot> spots(winCounts.size());
    std::vector<int> atStep(static_cast<std::size_t>(steps), 0), placed(static_cast<std::size_t>(steps), 0);
    for (std::size_t i = 0; i < winCounts.size(); ++i) {
        // A finished racer shares the last step: with six levels, both 5 and 6 wins give step 5.
        // The minimum of one step keeps the range valid for a level count of 0.
        spots[i].step = std::clamp(winCounts[i], 0, steps - 1);
        ++atStep[static_cast<std::size_t>(spots[i].step)];
    }
    for (std::size_t i = winCounts.size(); i-- > 0;) {
        const auto key = static_cast<std::size_t>(spots[i].step);
        spots[i].x =
            static_cast<float>(1 - atStep[key]) * 0.5f * kGap + static_cast<float>(placed[key]++) * kGap;
    }
    return spots;
}

// Queues one banner request when the system wakes; OnUpdate counts its delay down from half a
// second.
void BalloonRaceInGameNotificationSystem::OnAwake() {
    ecs::World& w = *world();
    w.GetPool<SendBalloonRaceInGameNotificationComponent>().Set(w.CreateEntity(), {0.5f});
}

void BalloonRaceInGameNotificationSystem::OnUpdate(float deltaTime) {
    if (!dataManager || !prefabHolder) return;
    ecs::World& w = *world();
    const auto& record = dataManager->GameData.balloonRaceData;
    // Entities are gathered first and removed after the walk, so the pool does not change while it
    // is being iterated.
    std::vector<ecs::Entity> due;
    sends.ForEach([&](ecs::Entity e, SendBalloonRaceInGameNotificationComponent& send) {
        send.delay -= deltaTime;
        if (send.delay <= 0) due.push_back(e);
    });
    for (ecs::Entity e : due) {
        // The request is used up even when the player isn't in a race; it is dropped, not retried.
        w.RemoveEntity(e);
        if (record.isStarted && record.isJoined)
            w.GetPool<ui::RequestInGameNotificationComponent>().Set(
                w.CreateEntity(), {prefabHolder->balloonRacePrefabs.inGameNotificationPrefab});
    }
    const BalloonRace* race = nullptr;
    events.ForEach([&](ecs::Entity, BalloonRaceComponent& own) {
        if (!race) race = own.balloonRace;
    });
    std::vector<ecs::Entity> shown;
    inits.ForEach([&](ecs::Entity e, BalloonRaceInGameNotificationComponent& banner,
                      BalloonRaceInGameNotificationInitComponent&) {
        // Noted before the early return below, so a banner that can't be filled loses its tag too
        // and isn't tried again on every update.
        shown.push_back(e);
        const auto& avatarTemplate = prefabHolder->balloonRacePrefabs.inGameAvatarPrefab;
        if (!avatarTemplate || banner.racePoints.empty()) return;
        std::vector<int> counts;
        for (const auto& user : record.usersData)
            counts.push_back(user.winCount);
        const auto spots = BannerSpots(counts, race ? race->levelCount : Ravi::kBalloonRaceFinishCount);
        for (std::size_t i = record.usersData.size(); i-- > 0;) {
            // A banner may have fewer points than the race has steps: with four points, step 5
            // lands on index 3.
            const auto step =
                std::min<std::size_t>(static_cast<std::size_t>(spots[i].step), banner.racePoints.size() - 1);
            engine::RectTransform* point = banner.racePoints[step].Get();
            engine::GameObject* face = point ? avatarTemplate->Instantiate(point) : nullptr;
            if (!face) continue;
            face->transform().SetLocalPosition({spots[i].x, 0, 0});
            auto* view = face->GetComponent<BalloonRaceInGameAvatarProvider>();
            if (!view || !avatars) continue;
            const auto& user = record.usersData[i];
            if (user.userId == kPlayerUserId) {
                // The player's picture comes from the current profile rather than from the race
                // entry, so an avatar changed after joining shows up.
                view->SetAvatar(avatars->GetAvatar(dataManager->GameData.playerData.avatarID).avatar);
                view->SetPlayerOutline();
            } else {
                view->SetAvatar(avatars->GetAvatar(user.avatarId).avatar);
            }
        }
    });
    for (ecs::Entity e : shown)
        w.GetPool<BalloonRaceInGameNotificationInitComponent>().Remove(e);
}

// Fills new cards, attaches their count animation, then advances the running animations. Tags and
// animation components are changed between the two walks, not inside them.
void BalloonRaceFailContentSystem::OnUpdate(float deltaTime) {
    if (!dataManager) return;
    ecs::World& w = *world();
    std::vector<ecs::Entity> started;
    inits.ForEach(
        [&](ecs::Entity e, BalloonRaceFailContentComponent& card, BalloonRaceFailContentInitComponent&) {
            const auto* player = dataManager->GameData.balloonRaceData.GetPlayerData();
            // Without a player entry the card shows 0.
            const int wins = player ? player->winCount : 0;
            if (engine::Text* t = card.levelTMP.Get()) t->text = std::to_string(wins);
            if (engine::Image* image = card.avatarImage.Get(); image && avatars)
                image->image = avatars->GetAvatar(dataManager->GameData.playerData.avatarID).avatar;
            started.push_back(e);
        });
    for (ecs::Entity e : started) {
        w.GetPool<BalloonRaceFailContentInitComponent>().Remove(e);
        const auto* player = dataManager->GameData.balloonRaceData.GetPlayerData();
        const int wins = player ? player->winCount : 0;
        w.GetPool<BalloonRaceFailContentAnimComponent>().Set(e, {wins, wins, 0.5f});
    }
    counting.ForEach(
        [&](ecs::Entity, BalloonRaceFailContentComponent& card, BalloonRaceFailContentAnimComponent& anim) {
            // The label is rewritten only when Advance returns a number, so it keeps its last text
            // otherwise.
            if (const auto shown = anim.Advance(deltaTime))
                if (engine::Text* t = card.levelTMP.Get()) t->text = std::to_string(*shown);
        });
}

} // namespace GameEvents::BalloonRace
