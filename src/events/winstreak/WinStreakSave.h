#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemType.h"

#include <string>
#include <vector>

// The Win Streak's operations on its save record: the streak moved by won and lost levels, the
// menu's unlock and the move to the next ladder, and the clear.
namespace Ravi {

// What a counted level leaves for the analytics event.
struct WinStreakCount {
    int ladderIndex = 0;     // ladders completed
    int ladderFailCount = 0; // losses on this ladder
    int winStreakCount = 0;  // the streak after a win, before the reset after a loss
};

class WinStreakSave {
public:
    explicit WinStreakSave(DataManager& owner) : owner_(owner) {}

    // Started now on the game clock (does not save; the caller saves).
    void StartEvent();
    // Keeps winCount and lastDisplayedWinCount inside 0 .. stepCount (does not save).
    void ClampWinCount(int stepCount);
    // One won level: a step up, at most to stepCount; cancels a pending fall and asks for the
    // home icon's particle. Saved.
    WinStreakCount Win(int stepCount);
    // One lost or given-up level: back to the bottom; a streak of five or more is shown falling
    // at the next opening of the menu. Saved.
    WinStreakCount Loss();
    // The menu's unlock of rewardLevel, with its reward recorded as pending in the same save: a
    // kill before the reward popup is claimed pays it at the next start. The pending id.
    std::string UnlockReward(int rewardLevel, const std::vector<PendingItem>& reward);
    // The ladder is complete: its end reward pending and the player on the next ladder (past the
    // last one the last repeats), in one save. The pending id.
    std::string CompleteLadder(int ladderCount, const std::vector<PendingItem>& reward);
    // A fresh record, saved.
    void ClearWinStreakData();

private:
    DataManager& owner_;
};

} // namespace Ravi
