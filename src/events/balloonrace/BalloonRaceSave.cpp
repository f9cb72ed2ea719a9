/*
 * Applies the rules of a race run to the saved record: starting, joining, counting wins and
 * losses, and closing the run. Each operation edits the record inside the DataManager directly, so
 * there is no separate copy to write back. Some operations save and others leave that to the
 * caller, who then writes several steps at once. Both ways of closing a run share EndRun and save
 * after it.
 */
#include "events/balloonrace/BalloonRaceSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "common/items/ItemsSave.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"

#include <algorithm>

namespace Ravi {

// The result is a thin wrapper around a reference to this manager. It can be made anew for each
// call, but must not outlive the manager.
BalloonRaceSave DataManager::BalloonRace() {
    return BalloonRaceSave(*this);
}

// The count must equal the finish exactly. A record without racers or without a player entry earns
// nothing.
bool DidEarnReward(const BalloonRaceData& race) {
    const auto* player = race.GetPlayerData();
    return !race.usersData.empty() && player && player->winCount == kBalloonRaceFinishCount;
}

bool DidOthersWinReward(const BalloonRaceData& race) {
    return std::any_of(race.usersData.begin(), race.usersData.end(), [](const auto& user) {
        return user.userId != kPlayerUserId && user.winCount == kBalloonRaceFinishCount;
    });
}

bool HasAWinner(const BalloonRaceData& race) {
    return DidEarnReward(race) || DidOthersWinReward(race);
}

void BalloonRaceSave::StartEvent() {
    auto& race = owner_.GameData.balloonRaceData;
    race.isStarted = true;
    race.startTime = RaviDateTime::Now().ToInvariantString();
}

void BalloonRaceSave::JoinEvent() {
    auto& race = owner_.GameData.balloonRaceData;
    race.isJoined = true;
    race.joinTime = RaviDateTime::Now().ToInvariantString();
    SaveOps::SendDefault(BalloonRaceJoinedEvent{});
}

void BalloonRaceSave::AddUserToDataList(const BalloonRaceData::EventUsersData& user) {
    owner_.GameData.balloonRaceData.usersData.push_back(user);
}

// A racer at 4 may still climb to 5 after someone else has finished, but then stays at 5. Both
// early returns skip the save.
void BalloonRaceSave::UpdatePlayerDataWin(int id) {
    auto& race = owner_.GameData.balloonRaceData;
    auto* racer = race.GetUserData(id);
    if (!racer || racer->winCount >= kBalloonRaceFinishCount) return;
    // Once a racer holds the finish nobody else may reach it.
    if (HasAWinner(race) && racer->winCount == kBalloonRaceFinishCount - 1) return;
    if (id == kPlayerUserId) {
        race.openMenuWhenReturnedToHomeScreen = true;
        // Taken before the increment, so the record holds both ends of the step: going from 3 to 4
        // leaves 3 here.
        race.lastWinCount = racer->winCount;
        // A negative stored count is treated as 0, so the first win always gives 1.
        racer->winCount = std::max(0, racer->winCount) + 1;
        race.maxWinCount = std::max(race.maxWinCount, racer->winCount);
    } else {
        racer->winCount = std::max(0, racer->winCount) + 1;
    }
    owner_.Save();
}

void BalloonRaceSave::UpdatePlayerDataLose(int id) {
    auto& race = owner_.GameData.balloonRaceData;
    auto* racer = race.GetUserData(id);
    if (!racer) return;
    // At 0 there is nothing to lose, so neither the failed mark nor the request to open the menu
    // is set.
    if (racer->winCount != 0) {
        if (id == kPlayerUserId) {
            race.lastWinCount = racer->winCount;
            race.openMenuWhenReturnedToHomeScreen = true;
        }
        racer->failed = true;
        racer->winCount = 0;
    }
    owner_.Save();
}

// Does not save; both callers must. The start flag and start time are left alone, so the player
// can join again.
void BalloonRaceSave::EndRun() {
    auto& race = owner_.GameData.balloonRaceData;
    int winCount = 0;
    if (const auto* player = race.GetPlayerData())
        winCount = player->winCount;
    else
        engine::Log::Error("BalloonRaceSave: the race has no player entry; counted as 0 wins");
    // Sent before the resets below, because its payload reads the counters they clear.
    SaveOps::SendDefault(BalloonRaceEndedEvent{
        {}, winCount == kBalloonRaceFinishCount, winCount, race.maxWinCount, race.playedLevelCount});
    race.isJoined = false;
    race.joinTime.clear();
    race.usersData.clear();
    race.didSpawnTooltip = false;
    race.didShowReadyPopup = false;
    race.playedLevelCount = 0;
    race.maxWinCount = 0;
}

void BalloonRaceSave::ClearBalloonRaceDataAfterStepComplete() {
    EndRun();
    owner_.Save();
    SaveOps::SendDefault(UpdatePlayButtonEvent{{}, false});
}

std::string BalloonRaceSave::CollectReward(const std::vector<PendingItem>& prize) {
    EndRun();
    std::string id = owner_.Items().AddPending(prize); // saves the ended run with it
    // An empty id means nothing was recorded, so the ended run still has to be saved here.
    if (id.empty()) owner_.Save();
    SaveOps::SendDefault(UpdatePlayButtonEvent{{}, false});
    return id;
}

// Unlike EndRun this also drops the started state, and it sends no event.
void BalloonRaceSave::ClearBalloonRaceData() {
    owner_.GameData.balloonRaceData = {};
    owner_.Save();
}

} // namespace Ravi
