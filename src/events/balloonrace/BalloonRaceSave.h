#pragma once
#include "common/data/DataManager.h"

#include <span>
#include <string>
#include <vector>

// The Balloon Race's operations on its save record: the race run (start, join, racers' wins and
// losses) and the two clears. The race is to six consecutive wins.
namespace Ravi {

inline constexpr int kBalloonRaceFinishCount = 6;

// The player holds the finish count (the prize is due).
bool DidEarnReward(const BalloonRaceData& race);
// A racer other than the player holds the finish count.
bool DidOthersWinReward(const BalloonRaceData& race);
bool HasAWinner(const BalloonRaceData& race);

class BalloonRaceSave {
public:
    explicit BalloonRaceSave(DataManager& owner) : owner_(owner) {}

    // Started now on the game clock (does not save: the home handler saves once for its steps).
    void StartEvent();
    // Joined now; sends BalloonRaceJoinedEvent to the default world (does not save).
    void JoinEvent();
    // Appends a racer (does not save).
    void AddUserToDataList(const BalloonRaceData::EventUsersData& user);
    // One won level of racer id: a step up, never to the finish once someone holds it.
    void UpdatePlayerDataWin(int id);
    // One lost level of racer id: back to the ground. Saved even when it was already there.
    void UpdatePlayerDataLose(int id);
    // Ends the run (the event stays started): sends BalloonRaceEndedEvent, empties the racers,
    // saves, then asks the play buttons to refresh.
    void ClearBalloonRaceDataAfterStepComplete();
    // The player's prize: the run ends as above and the prize is recorded as pending (its id
    // returned, "" for a prize of nothing) in the same save, so a stop at any moment leaves
    // either the race still won or the prize to claim, never both and never neither.
    std::string CollectReward(const std::vector<PendingItem>& prize);
    // A new record, saved.
    void ClearBalloonRaceData();

private:
    // Ends the run in memory and announces it.
    void EndRun();
    DataManager& owner_;
};

} // namespace Ravi
