/*
 * Moves one saved streak record through its life: started, stepped up by wins, dropped to zero by
 * losses, paid out and moved to the next ladder, then cleared. Each change is made in memory first
 * and then written in a single save, by AddPending when there is a reward to record and by Save
 * otherwise. StartEvent and ClampWinCount leave saving to their caller.
 */
#include "events/winstreak/WinStreakSave.h"

#include "common/data/SaveOps.h"
#include "common/items/ItemsSave.h"
#include "core/RaviDateTime.h"
#include "events/framework/GameEventKit.h"

#include <algorithm>

namespace Ravi {

WinStreakSave DataManager::WinStreak() {
    return WinStreakSave(*this);
}

void WinStreakSave::StartEvent() {
    GameEventKit::StartRecord(owner_.GameData.winStreakData);
}

void WinStreakSave::ClampWinCount(int stepCount) {
    auto& data = owner_.GameData.winStreakData;
    const int top = std::max(0, stepCount);
    data.winCount = std::clamp(data.winCount, 0, top);
    data.lastDisplayedWinCount = std::clamp(data.lastDisplayedWinCount, 0, top);
}

WinStreakCount WinStreakSave::Win(int stepCount) {
    auto& data = owner_.GameData.winStreakData;
    // On a ladder of 7 steps, 6 becomes 7 and another win leaves it at 7; with a step count of 0
    // the streak is forced to 0.
    data.winCount = std::clamp(SaveOps::AddClamped(data.winCount, 1), 0, std::max(0, stepCount));
    data.showFailFall = false;
    data.spawnParticleWhenReturnedToHomeScreen = true;
    owner_.Save();
    return {data.winStreakRealLadderIndex, data.failCountInCurrentLadder, data.winCount};
}

WinStreakCount WinStreakSave::Loss() {
    auto& data = owner_.GameData.winStreakData;
    SaveOps::Increment(data.failCountInCurrentLadder);
    // Taken between the two changes: a loss at streak 6 reports 6 and already includes itself in
    // the fail count.
    const WinStreakCount counted{data.winStreakRealLadderIndex, data.failCountInCurrentLadder, data.winCount};
    // Short streaks go without the fall; the last long one stays shown until the menu plays it.
    if (data.winCount >= 5) {
        data.failedWinCount = data.winCount;
        data.showFailFall = true;
    }
    data.winCount = 0;
    owner_.Save();
    return counted;
}

std::string WinStreakSave::UnlockReward(int rewardLevel, const std::vector<PendingItem>& reward) {
    owner_.GameData.winStreakData.unlockedLevels.push_back(rewardLevel);
    const std::string id = owner_.Items().AddPending(reward);
    if (id.empty()) owner_.Save(); // nothing was pending to save with
    return id;
}

std::string WinStreakSave::CompleteLadder(int ladderCount, const std::vector<PendingItem>& reward) {
    auto& data = owner_.GameData.winStreakData;
    data.failCountInCurrentLadder = 0;
    SaveOps::Increment(data.winStreakRealLadderIndex);
    // With 3 ladders the index goes 0, 1, 2, 2, while the real ladder index keeps counting.
    data.winStreakIndex =
        std::clamp(SaveOps::AddClamped(data.winStreakIndex, 1), 0, std::max(0, ladderCount - 1));
    data.unlockedLevels.clear();
    data.winCount = 0;
    data.lastDisplayedWinCount = 0;
    const std::string id = owner_.Items().AddPending(reward);
    if (id.empty()) owner_.Save();
    return id;
}

void WinStreakSave::ClearWinStreakData() {
    owner_.GameData.winStreakData = {};
    owner_.Save();
}

} // namespace Ravi
