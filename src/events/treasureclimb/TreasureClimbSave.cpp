/*
 * Changes the climb's saved record, which lives in the data manager's GameData, and answers
 * whether and where the player won. Starting, joining and adding climbers prepare the record;
 * wins, losses and arrivals at the top then update it. Some methods save at once and others change
 * only memory, so callers of the latter must see to the saving.
 */
#include "events/treasureclimb/TreasureClimbSave.h"

#include "core/RaviDateTime.h"
#include "events/treasureclimb/TreasureClimb.h"

#include <algorithm>

namespace Ravi {

using ::GameEvents::TreasureClimb::kTopStep;
using ::GameEvents::TreasureClimb::kWinnerCount;

TreasureClimbSave DataManager::TreasureClimb() {
    return TreasureClimbSave(*this);
}

bool DidEarnReward(const TreasureClimbData& climb) {
    const auto& ids = climb.rewardWinnerIds;
    return std::find(ids.begin(), ids.end(), kPlayerUserId) != ids.end();
}

// The place is the player's position in arrival order, so second in the list gives 2. An absent
// player also gets 1, so check DidEarnReward before relying on it.
int UserRank(const TreasureClimbData& climb) {
    const auto& ids = climb.rewardWinnerIds;
    const auto it = std::find(ids.begin(), ids.end(), kPlayerUserId);
    return it == ids.end() ? 1 : 1 + static_cast<int>(it - ids.begin());
}

void TreasureClimbSave::StartEvent() {
    auto& climb = owner_.GameData.treasureClimbData;
    climb.isStarted = true;
    climb.startTime = RaviDateTime::Now().ToInvariantString();
}

void TreasureClimbSave::JoinEvent() {
    auto& climb = owner_.GameData.treasureClimbData;
    climb.isJoined = true;
    climb.joinTime = RaviDateTime::Now().ToInvariantString();
}

void TreasureClimbSave::AddUserToDataList(const TreasureClimbData::EventUsersData& user) {
    owner_.GameData.treasureClimbData.usersData.push_back(user);
}

void TreasureClimbSave::UpdatePlayerDataWin(int id) {
    auto& climb = owner_.GameData.treasureClimbData;
    auto* climber = climb.GetUserData(id);
    // An eliminated climber's wins count for nothing.
    if (!climber || climber->isEliminated) return;
    const bool winnersFull = static_cast<int>(climb.rewardWinnerIds.size()) >= kWinnerCount;
    // Nobody climbs past kTopStep, and once kWinnerCount winners are recorded the last step is
    // closed: a climber at kTopStep - 1 stays there. Lower steps remain open.
    if (climber->levelIndex >= kTopStep || (climber->levelIndex == kTopStep - 1 && winnersFull)) return;
    // A negative index counts as step 0, so a first win from -1 leads to step 1.
    climber->levelIndex = std::max(0, climber->levelIndex) + 1;
    if (id == kPlayerUserId) climb.openMenuWhenReturnedToHomeScreen = true;
    owner_.Save();
}

void TreasureClimbSave::UpdatePlayerDataLose(int id, bool isOneShot) {
    // Only a one-shot loss eliminates; any other loss leaves the record untouched and unsaved.
    if (!isOneShot) return;
    auto& climb = owner_.GameData.treasureClimbData;
    auto* climber = climb.GetUserData(id);
    if (!climber) return;
    climber->isEliminated = true;
    if (id == kPlayerUserId) climb.openMenuWhenReturnedToHomeScreen = true;
    owner_.Save();
}

void TreasureClimbSave::PlayerEventCompleteHandler(int userId) {
    auto& ids = owner_.GameData.treasureClimbData.rewardWinnerIds;
    // A full list or a repeated id changes nothing, so each winner keeps the first place recorded.
    if (static_cast<int>(ids.size()) >= kWinnerCount ||
        std::find(ids.begin(), ids.end(), userId) != ids.end())
        return;
    ids.push_back(userId);
    owner_.Save();
}

// Ends the race for all climbers but keeps isStarted and startTime, so the player can join again
// within the same event. It does not save.
void TreasureClimbSave::EliminatePlayer() {
    auto& climb = owner_.GameData.treasureClimbData;
    climb.isJoined = false;
    climb.joinTime.clear();
    climb.rewardWinnerIds.clear();
    climb.usersData.clear();
}

void TreasureClimbSave::ClearTreasureClimbDataAfterStepComplete() {
    EliminatePlayer();
    owner_.Save();
}

void TreasureClimbSave::ClearTreasureClimbData() {
    owner_.GameData.treasureClimbData = {};
    owner_.Save();
}

} // namespace Ravi
