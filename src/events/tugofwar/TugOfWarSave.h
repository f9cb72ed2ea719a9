#pragma once
#include "common/data/DataManager.h"

#include <optional>
#include <string>

// Tug of War's operations on its save record: the event's start, a battle's start with its fee,
// its end and its payout, and the two clears.
namespace Ravi {

// Without an opponent a draw; else by the two scores.
TugOfWarData::BattleResult GetBattleResult(const TugOfWarData& record);

class TugOfWarSave {
public:
    explicit TugOfWarSave(DataManager& owner) : owner_(owner) {}

    // Entered now on the game clock (does not save).
    void StartEvent();
    // The battle runs from now; sends TugOfWarBattleEnteredEvent (does not save).
    void StartBattle();
    // The opponent is found: the battle starts against it and fee is taken, in one save. False,
    // and nothing changes, while a battle runs or when the coins do not reach the fee.
    bool StartBattleAgainst(int fee, TugOfWarData::OpponentData opponent);
    // The battle's time is over: Finished, saved.
    void FinishBattle();
    // Collecting a finished battle: payout coins are put aside as a pending reward and the battle
    // is cleared, in one save, so a restart pays it once. The pending id (empty for no coins, or
    // when no battle is finished: nothing is paid).
    std::string CollectBattle(int payout);
    // Back to Ready, no opponent, scores 0 (does not save).
    void ClearBattleData();
    // A new record, saved.
    void ClearTugOfWarData();

private:
    DataManager& owner_;
};

} // namespace Ravi
