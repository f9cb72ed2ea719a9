#pragma once
#include "common/events/GameEventSO.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"

#include <string>
#include <vector>

// Win Streak: every won level climbs one step of a ladder of wins, a lost or given-up level drops
// the player to the bottom. Some steps carry a chest, the top an end reward, and a completed
// ladder moves the player to the next one (past the last, the last repeats).
namespace GameEvents::WinStreak {

// A reward as the designer writes it: a chest look by name and the lines it pays.
using WinStreakPrizeData = Ravi::BalloonRacePrizeData;

struct WinStreakStepData {
    int rewardLevel = 0; // wins at which the reward is earned, 1 .. stepCount
    WinStreakPrizeData winReward;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("rewardLevel", s.rewardLevel);
        v("winReward", s.winReward);
    }
};

// One ladder.
struct WinStreakRewards {
    std::vector<WinStreakStepData> winStreakStepDataList; // ascending rewardLevel, unlocked in order
    WinStreakPrizeData endReward;
    int stepCount = 0;

    // The step's reward, or an empty prize when no step has that level.
    const WinStreakPrizeData& GetReward(int rewardLevel) const;
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("winStreakStepDataList", s.winStreakStepDataList);
        v("endReward", s.endReward);
        v("stepCount", s.stepCount);
    }
};

class WinStreak final : public Ravi::GameEventSO {
public:
    common::JsonTemplateRef iconPrefab;
    std::vector<WinStreakRewards> winStreakRewardList;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    // A streak is at stake.
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    // Queries on a ladder by index; an index past the list answers as an empty ladder (the load
    // refuses such assets, and the save's index is kept inside the list).
    int GetStepCount(int ladderIndex) const;
    const WinStreakPrizeData& GetEndReward(int ladderIndex) const;
    const WinStreakPrizeData& GetReward(int rewardLevel, int ladderIndex) const;
    const WinStreakStepData& GetStepData(int rewardLevel, int ladderIndex) const;
    // The rewardLevel of the ladder's step at rewardIndex, or -1 past its list.
    int GetRewardLevel(int ladderIndex, int rewardIndex) const;
    // The next reward step in list order (rewardIndex) is reached at winCount.
    bool HasRewardAtWinCount(int winCount, int ladderIndex, int rewardIndex) const;
    // Every step unlocked and the streak at the top.
    bool IsComplete(const Ravi::WinStreakData& data) const;
    int LadderCount() const { return static_cast<int>(winStreakRewardList.size()); }

private:
    const WinStreakRewards* Ladder(int ladderIndex) const;
    mutable Ravi::SavedGameEventData<Ravi::WinStreakData> data_;
};

// The Win Streak's asset kind.
void RegisterWinStreakTypes();

} // namespace GameEvents::WinStreak
