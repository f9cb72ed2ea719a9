/*
 * Implements the win ladder asset: its fields are read from JSON, checked by Validate, and then
 * queried by ladder index together with a reward level or a list position. Queries that take a
 * ladder index go through Ladder, which turns a bad index into null, and the callers turn that
 * into an empty prize, 0, -1 or false. The player's progress is not held here; it lives in the
 * saved data, which GetEventData binds and IsComplete receives as an argument.
 */
#include "events/winstreak/WinStreak.h"

#include "common/data/DataManager.h"
#include "common/json/JsonAssetFile.h"
#include "ecs/framework/World.h"
#include "events/winstreak/WinStreakComponents.h"

#include <algorithm>

namespace GameEvents::WinStreak {

namespace {

// An absent key leaves out untouched, so the member's default stands; a missing ladder list thus
// stays empty and is caught later by Validate.
template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

void ValidatePrize(Ravi::GameEventValidation& validation, const std::string& field,
                   const WinStreakPrizeData& prize) {
    // The ladder hands out chests: the reward popup shows the chest opening.
    const bool known = std::find(Reward::kChestTypeNames.begin(), Reward::kChestTypeNames.end(),
                                 prize.chest) != Reward::kChestTypeNames.end();
    if (!known) validation.Refuse(field + ".chest", "names no chest look: '" + prize.chest + "'");
    if (prize.rewards.empty()) validation.Refuse(field + ".rewards", "pays nothing");
    for (const auto& line : prize.rewards)
        if (line.amount <= 0) validation.Refuse(field + ".rewards", "an amount is not positive");
}

} // namespace

// Returns a reference into the step list, or to a shared static, so it must not be kept across a
// change to the list.
const WinStreakPrizeData& WinStreakRewards::GetReward(int rewardLevel) const {
    static const WinStreakPrizeData none;
    for (const auto& step : winStreakStepDataList)
        if (step.rewardLevel == rewardLevel) return step.winReward;
    return none;
}

// The method is const but rebinds the mutable data_ on each call, so a reference returned earlier
// follows the data manager of the latest call.
const Ravi::IGameEventData& WinStreak::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.winStreakData);
    return data_;
}

// The component stores a bare pointer to this asset, so the asset must outlive it.
void WinStreak::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    world.GetPool<WinStreakComponent>().Set(entity, {this});
}

bool WinStreak::IsShowFailContent(Ravi::DataManager& dataManager) const {
    return dataManager.GameData.winStreakData.winCount > 0;
}

void WinStreak::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    ReadField(document, "iconPrefab", iconPrefab, path);
    ReadField(document, "winStreakRewardList", winStreakRewardList, path);
}

void WinStreak::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    validation.RequireNotEmpty("winStreakRewardList", winStreakRewardList.size());
    for (std::size_t i = 0; i < winStreakRewardList.size(); ++i) {
        const auto& ladder = winStreakRewardList[i];
        const std::string field = "winStreakRewardList[" + std::to_string(i) + "]";
        validation.RequirePositive(field + ".stepCount", ladder.stepCount);
        validation.RequireNotEmpty(field + ".winStreakStepDataList", ladder.winStreakStepDataList.size());
        ValidatePrize(validation, field + ".endReward", ladder.endReward);
        // Starting from 0 forces the first level to be at least 1. With stepCount 10, levels 3, 7,
        // 10 pass, while 3, 3 is refused at the second step and 12 is refused as above the top.
        // The strict rise matters because GetRewardLevel and HasRewardAtWinCount work by list
        // position and rely on it being the order of earning.
        int previous = 0;
        for (std::size_t s = 0; s < ladder.winStreakStepDataList.size(); ++s) {
            const auto& step = ladder.winStreakStepDataList[s];
            const std::string stepField = field + ".winStreakStepDataList[" + std::to_string(s) + "]";
            if (step.rewardLevel <= previous || step.rewardLevel > ladder.stepCount)
                validation.Refuse(stepField + ".rewardLevel",
                                  "must rise, from 1 to stepCount; is " + std::to_string(step.rewardLevel));
            // A refused level is taken over as well, so the next step is compared with it and not
            // with the last good one.
            previous = step.rewardLevel;
            ValidatePrize(validation, stepField + ".winReward", step.winReward);
        }
    }
}

const WinStreakRewards* WinStreak::Ladder(int ladderIndex) const {
    if (ladderIndex < 0 || ladderIndex >= LadderCount()) return nullptr;
    return &winStreakRewardList[static_cast<std::size_t>(ladderIndex)];
}

int WinStreak::GetStepCount(int ladderIndex) const {
    const auto* ladder = Ladder(ladderIndex);
    return ladder ? ladder->stepCount : 0;
}

const WinStreakPrizeData& WinStreak::GetEndReward(int ladderIndex) const {
    static const WinStreakPrizeData none;
    const auto* ladder = Ladder(ladderIndex);
    return ladder ? ladder->endReward : none;
}

const WinStreakPrizeData& WinStreak::GetReward(int rewardLevel, int ladderIndex) const {
    return GetStepData(rewardLevel, ladderIndex).winReward;
}

// The fallback step has rewardLevel 0, which no step of a validated ladder can have, so a caller
// can tell "not found" from a real step.
const WinStreakStepData& WinStreak::GetStepData(int rewardLevel, int ladderIndex) const {
    static const WinStreakStepData none;
    if (const auto* ladder = Ladder(ladderIndex))
        for (const auto& step : ladder->winStreakStepDataList)
            if (step.rewardLevel == rewardLevel) return step;
    return none;
}

// rewardIndex is a list position, not a win count: with levels 3, 7, 10, index 1 gives 7 and index
// 3 gives -1.
int WinStreak::GetRewardLevel(int ladderIndex, int rewardIndex) const {
    const auto* ladder = Ladder(ladderIndex);
    if (!ladder || rewardIndex < 0 || rewardIndex >= static_cast<int>(ladder->winStreakStepDataList.size()))
        return -1;
    return ladder->winStreakStepDataList[static_cast<std::size_t>(rewardIndex)].rewardLevel;
}

bool WinStreak::HasRewardAtWinCount(int winCount, int ladderIndex, int rewardIndex) const {
    const int level = GetRewardLevel(ladderIndex, rewardIndex);
    // The test for -1 is needed because any win count from 0 up is >= -1, so a position past the
    // list would otherwise count as a reached reward.
    return level != -1 && winCount >= level;
}

// Reaching the top is not enough. With stepCount 10 and three reward steps, ten wins with two
// unlocked levels is still incomplete until the third is unlocked. Only the number of unlocked
// levels is compared, not which ones they are, and an invalid ladder index gives false.
bool WinStreak::IsComplete(const Ravi::WinStreakData& data) const {
    const auto* ladder = Ladder(data.winStreakIndex);
    return ladder && data.unlockedLevels.size() == ladder->winStreakStepDataList.size() &&
           data.winCount == ladder->stepCount;
}

void RegisterWinStreakTypes() {
    // Registers a factory and not an instance, so each call of it yields a separate WinStreak.
    Ravi::RegisterGameEventKind("WinStreak", [] { return std::make_unique<WinStreak>(); });
}

} // namespace GameEvents::WinStreak
