#pragma once
#include "common/data/DataManager.h"

// The Treasure Climb's operations on its save record: the event's start, the join, the step rules
// every climber follows (the player is user -1) and the two clears. A climber climbs to step 10;
// the first three there are the winners.
namespace Ravi {

// The player is among the winners.
bool DidEarnReward(const TreasureClimbData& climb);
// 1 + the player's place among the winners; 1 when the player is not listed.
int UserRank(const TreasureClimbData& climb);

class TreasureClimbSave {
public:
    explicit TreasureClimbSave(DataManager& owner) : owner_(owner) {}

    // Started or joined now on the game clock (neither saves).
    void StartEvent();
    void JoinEvent();
    // Appends a climber (does not save).
    void AddUserToDataList(const TreasureClimbData::EventUsersData& user);
    // A won level of climber id: one step up, never past the top, and no further than step 9
    // once three winners are listed. The player's change opens the climb menu at home. Saves.
    void UpdatePlayerDataWin(int id);
    // A lost level: only a one-shot loss eliminates. Saves when it does.
    void UpdatePlayerDataLose(int id, bool isOneShot);
    // The climber reached the top: listed among the winners unless three are listed or it is
    // already. Saves when listed.
    void PlayerEventCompleteHandler(int userId);
    // The race reset without a save (no flow of the game uses it).
    void EliminatePlayer();
    // Ends one race and keeps the event: not joined, no climbers, no winners; saves.
    void ClearTreasureClimbDataAfterStepComplete();
    // A new record, saved.
    void ClearTreasureClimbData();

private:
    DataManager& owner_;
};

} // namespace Ravi
