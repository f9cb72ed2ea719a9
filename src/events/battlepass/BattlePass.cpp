/*
 * Turns the battle pass asset into what the game runs on: it reads the ladder from JSON, checks it
 * and answers how many wins a step needs. ReadOwnFields fills the members that Validate,
 * GetRequiredWins and StepCount read, so it has to run before them. The free functions take reward
 * cells apart for the screens: GoldTrackTotals sums the gold track, EndOfferContents adds the
 * banked coins, and ToRewardData and ToHolder swap item kinds and chest names for assets. Player
 * progress is not kept here; GetEventData only points at the saved record.
 */
#include "events/battlepass/BattlePass.h"

#include "common/data/DataManager.h"
#include "common/data/SaveOps.h"
#include "ecs/framework/World.h"
#include "engine/Log.h"
#include "events/battlepass/BattlePassComponents.h"
#include "events/battlepass/BattlePassSave.h"
#include "events/framework/GameEventKit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace GameEvents::BattlePass {

namespace {

using Ravi::GameEventKit::ChestTypeNamed;

// Keeps one line per item type by a linear search: a Coin line of 50 followed by one of 30 leaves
// a single Coin line of 80. EndOfferContents relies on this when it looks for just the first coin
// line.
void Merge(std::vector<Ravi::PendingItem>& into, const Ravi::PendingItem& item) {
    const auto it = std::find_if(into.begin(), into.end(),
                                 [&](const Ravi::PendingItem& line) { return line.type == item.type; });
    if (it == into.end())
        into.push_back(item);
    else
        it->amount = Ravi::SaveOps::AddClamped(it->amount, item.amount);
}

// Goes on after a refusal, so one pass reports the faults of the whole cell. A cell without a
// chest may hold one line at most because ToHolder shows only the first line of such a cell.
void ValidateCell(Ravi::GameEventValidation& validation, const BattlePassRewardData& cell,
                  const std::string& field) {
    if (cell.isChest() && !ChestTypeNamed(cell.chest))
        validation.Refuse(field + ".chest", "names no chest look: " + cell.chest);
    if (cell.rewards.empty()) validation.Refuse(field + ".rewards", "pays nothing");
    if (!cell.isChest() && cell.rewards.size() > 1)
        validation.Refuse(field + ".rewards", "holds several lines without a chest");
    for (const auto& line : cell.rewards)
        if (line.amount <= 0) validation.Refuse(field + ".rewards", "an amount is not positive");
}

} // namespace

// Binds the shared data_ again on each call, which is why it is mutable. The returned reference is
// to that one member, so a later call with another DataManager changes what an earlier result
// refers to.
const Ravi::IGameEventData& BattlePass::GetEventData(Ravi::DataManager& dataManager) const {
    data_.Bind(&dataManager.GameData.battlePassData);
    return data_;
}

void BattlePass::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    // The component keeps a raw pointer to this asset, so the asset has to outlive the event
    // entity.
    world.GetPool<BattlePassComponent>().Set(entity, {this});
}

bool BattlePass::IsShowFailContent(Ravi::DataManager&) const {
    return false;
}

int BattlePass::GetRequiredWins(int battlePassLevel) const {
    const float value = std::trunc(winsRequiredProgression.GetValueForLevel(battlePassLevel));
    // NaN is sorted out before the clamp, and the clamp comes before the cast, because casting NaN
    // or a float outside the int range is undefined. The bound is the largest float below 2^31. A
    // table value of 3.9 gives 3 wins.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -2147483520.f, 2147483520.f));
}

void BattlePass::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    Ravi::GameEventKit::ReadOwnField(document, "iconPrefab", iconPrefab, path);
    Ravi::GameEventKit::ReadOwnField(document, "battlePassDataList", battlePassDataList, path);
    Ravi::GameEventKit::ReadOwnField(document, "winsRequiredProgression", winsRequiredProgression, path);
    Ravi::GameEventKit::ReadOwnField(document, "winsRequiredToOfferGoldPass", winsRequiredToOfferGoldPass,
                                     path);
    // Published after battlePassDataList is read, since both the step count and the steps come
    // from it.
    Ravi::PublishGoldPassLadder({StepCount(), battlePassDataList});
}

void BattlePass::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    // The purchase window shows the step after the next one, so a ladder has two steps at least.
    if (StepCount() < 2)
        validation.Refuse("battlePassDataList", "needs 2 steps at least, has " + std::to_string(StepCount()));
    for (std::size_t i = 0; i < battlePassDataList.size(); ++i) {
        // Builds paths such as battlePassDataList[2].freePassReward, to which ValidateCell adds
        // .chest or .rewards.
        const std::string field = "battlePassDataList[" + std::to_string(i) + "]";
        ValidateCell(validation, battlePassDataList[i].goldPassReward, field + ".goldPassReward");
        ValidateCell(validation, battlePassDataList[i].freePassReward, field + ".freePassReward");
    }
    validation.RequireNotEmpty("winsRequiredProgression", winsRequiredProgression.valueForLevel.size());
    // Written as a negated comparison so that NaN is refused too; wins < 1 would let it through.
    // The break leaves one refusal for the table, however many entries are too low.
    for (float wins : winsRequiredProgression.valueForLevel)
        if (!(wins >= 1)) {
            validation.Refuse("winsRequiredProgression", "a step needs fewer than 1 win");
            break;
        }
    validation.RequirePositive("winsRequiredToOfferGoldPass", winsRequiredToOfferGoldPass);
}

std::vector<Ravi::PendingItem> GoldTrackTotals(const std::vector<BattlePassStepData>& steps, int unlocked) {
    std::vector<Ravi::PendingItem> totals;
    // Caps the count at the ladder's length: 30 unlocked on a ladder of 25 steps sums 25. Zero or
    // a negative count skips the loop and gives an empty list.
    const int n = std::min(unlocked, static_cast<int>(steps.size()));
    for (int i = 0; i < n; ++i)
        for (const auto& line : steps[static_cast<std::size_t>(i)].goldPassReward.rewards)
            Merge(totals, line);
    return totals;
}

std::vector<Ravi::PendingItem> EndOfferContents(const std::vector<BattlePassStepData>& steps, int unlocked,
                                                int bankedCoins) {
    auto contents = GoldTrackTotals(steps, unlocked);
    const auto coin = std::find_if(contents.begin(), contents.end(), [](const Ravi::PendingItem& line) {
        return line.type == Ravi::ItemType::Coin;
    });
    if (coin != contents.end())
        coin->amount = Ravi::SaveOps::AddClamped(coin->amount, bankedCoins);
    else
        contents.push_back({Ravi::ItemType::Coin, bankedCoins});
    return contents;
}

std::vector<Reward::RewardData> ToRewardData(const std::vector<Ravi::PendingItem>& items,
                                             const Reward::RewardHolder* rewards) {
    std::vector<Reward::RewardData> lines;
    // Keeps the order of the items but may return fewer lines than it got, so indexes of the two
    // lists need not match. Without a reward holder the result is empty.
    for (const auto& item : items) {
        const Reward::RewardSO* asset = rewards ? rewards->Get(item.type) : nullptr;
        if (!asset) {
            engine::Log::Error("BattlePass: a reward names an item kind without a reward asset; left out");
            continue;
        }
        lines.push_back({asset, item.amount});
    }
    return lines;
}

Reward::RewardDataHolder ToHolder(const BattlePassRewardData& cell, const Reward::RewardHolder* rewards,
                                  const Reward::ChestHolder* chests) {
    Reward::RewardDataHolder holder;
    auto lines = ToRewardData(cell.rewards, rewards);
    if (cell.isChest()) {
        const auto type = ChestTypeNamed(cell.chest);
        holder.chest = type && chests ? chests->Get(*type) : nullptr;
    }
    // The lines end up in exactly one place: all of them under the chest, or the first as the
    // single reward. With neither a chest nor a line the holder stays as constructed.
    if (holder.chest)
        holder.chestRewards = std::move(lines);
    else if (!lines.empty())
        holder.rewardData = lines.front();
    return holder;
}

void RegisterBattlePassTypes() {
    Ravi::RegisterGameEventKind("BattlePass", [] { return std::make_unique<BattlePass>(); });
}

} // namespace GameEvents::BattlePass
