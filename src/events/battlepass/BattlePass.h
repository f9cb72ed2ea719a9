#pragma once
#include "common/events/GameEventSO.h"
#include "common/prices/ProgressionModel.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"

#include <string>
#include <vector>

// The battle pass: a ladder of steps climbed by won levels, each with a free-track reward and a
// gold-track reward that only holders of the gold pass take. The gold pass is a store product in
// two grades; the ultimate grade also skips two steps.
namespace GameEvents::BattlePass {

// One reward cell as the designer writes it: a chest look by name (empty for none) and the lines
// it holds; without a chest exactly one line.
struct BattlePassRewardData {
    std::string chest;
    std::vector<Ravi::PendingItem> rewards;

    bool isChest() const { return !chest.empty(); }
    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("chest", s.chest);
        v("rewards", s.rewards);
    }
};

struct BattlePassStepData {
    BattlePassRewardData goldPassReward;
    BattlePassRewardData freePassReward;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("goldPassReward", s.goldPassReward);
        v("freePassReward", s.freePassReward);
    }
};

class BattlePass final : public Ravi::GameEventSO {
public:
    common::JsonTemplateRef iconPrefab;
    std::vector<BattlePassStepData> battlePassDataList;
    common::TableBasedProgression winsRequiredProgression;
    int winsRequiredToOfferGoldPass = 1;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    // The fail menu shows no battle pass warning.
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    int StepCount() const { return static_cast<int>(battlePassDataList.size()); }
    // Wins needed for the step after level-1 unlocked ones: the table's entry level - 1, the
    // last entry for steps past its end.
    int GetRequiredWins(int battlePassLevel) const;

private:
    mutable Ravi::SavedGameEventData<Ravi::BattlePassData> data_;
};

// The gold-track rewards of the unlocked steps 0 .. unlocked - 1, collected or not, merged by
// item kind in first-seen order (a chest counts by its lines).
std::vector<Ravi::PendingItem> GoldTrackTotals(const std::vector<BattlePassStepData>& steps, int unlocked);
// The end offer's contents: the gold-track totals with the banked coins added to their coin line
// (a coin line is appended when there is none, also for 0 coins).
std::vector<Ravi::PendingItem> EndOfferContents(const std::vector<BattlePassStepData>& steps, int unlocked,
                                                int bankedCoins);

// Reward lines resolved against the item assets; a kind without an asset is left out (logged).
std::vector<Reward::RewardData> ToRewardData(const std::vector<Ravi::PendingItem>& items,
                                             const Reward::RewardHolder* rewards);
// A cell as the screens show it: the chest look (null without one, or for an unknown name) and
// its lines, or the single reward.
Reward::RewardDataHolder ToHolder(const BattlePassRewardData& cell, const Reward::RewardHolder* rewards,
                                  const Reward::ChestHolder* chests);

// The battle pass's asset kind and the gold pass products' grant at the fulfilment.
void RegisterBattlePassTypes();

} // namespace GameEvents::BattlePass
