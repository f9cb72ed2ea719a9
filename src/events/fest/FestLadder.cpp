/*
 * Loads a fest's settings, checks them, and moves a player's record along the ladder and the chest
 * track. Loading ends by deriving each chest's span from its predecessor; validation, rung taking
 * and the bar's rate all rely on those spans, so they come after it. Taking a rung advances three
 * counters in the record and queues rewards in the save data. The last bar move can then be
 * rebuilt from the counters alone.
 */
#include "events/fest/FestLadder.h"

#include "common/data/SaveOps.h"
#include "engine/Log.h"

#include <algorithm>

namespace GameEvents::Fest {

namespace {

// An absent key leaves out as it was, so defaults set in the header survive a partial document.
// The extended path tells the reader which field it is in.
template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

// Drops items whose amount is not positive, and queues nothing when none remain: amounts 5 and 0
// give an entry with one item, a lone 0 gives no entry.
void AddPending(Ravi::Data& data, const std::string& id, const std::vector<Ravi::PendingItem>& items) {
    Ravi::PendingReward reward{id, {}};
    for (const Ravi::PendingItem& item : items)
        if (item.amount > 0) reward.items.push_back(item);
    if (!reward.items.empty()) data.pendingRewards.push_back(std::move(reward));
}

// Free rungs are skipped because their product field still holds a value, the default cat_fest1 if
// none was loaded, and would otherwise match a product they do not sell. The pointer refers into
// the ladder and lasts only while its list is unchanged.
const ButtonRewardData* FirstRungSoldAs(const CatFestRewardHolder& ladder, IAPProductID product) {
    for (const ButtonRewardData& rung : ladder.rewardDataList)
        if (!rung.isFree && rung.iAPProductID == product) return &rung;
    return nullptr;
}

} // namespace

// Turns running totals into spans. Chests costing 3 and 8 at rates 0.4 and 1 become 3 rungs over 0
// to 0.4, then 5 rungs over 0.4 to 1. Only loaded fields of the previous chest are read, so
// running it again gives the same result.
void CatFestChestRewardHolder::CalculateProgressBarDifferance() {
    for (std::size_t i = 0; i < chestDataList.size(); ++i) {
        ChestRewardData& chest = chestDataList[i];
        if (i == 0) {
            chest.localRewardCount = chest.rewardCost;
            chest.progressRateDiff = chest.progressRateValue;
            chest.progressStartRate = 0;
            continue;
        }
        const ChestRewardData& previous = chestDataList[i - 1];
        chest.localRewardCount = chest.rewardCost - previous.rewardCost;
        chest.progressRateDiff = chest.progressRateValue - previous.progressRateValue;
        chest.progressStartRate = previous.progressRateValue;
    }
}

// Interpolates inside one chest's span. With 5 rungs from 0.4 to 1, two rungs towards that chest
// give 0.4 + 0.6 * 2 / 5 = 0.64. A localIndex of 0 gives the span's start and the full count its
// end.
float GetRewardProgressBarRate(const CatFestChestRewardHolder& track, int chestIndex, int localIndex) {
    if (chestIndex < 0) return 0;
    if (chestIndex >= track.ChestCount()) return 1;
    const ChestRewardData& chest = track.chestDataList[static_cast<std::size_t>(chestIndex)];
    // Guards the division below: a chest with no rungs of its own shows as already reached.
    if (chest.localRewardCount <= 0) return chest.progressRateValue;
    return chest.progressStartRate + chest.progressRateDiff * (static_cast<float>(localIndex) /
                                                               static_cast<float>(chest.localRewardCount));
}

// Reads the derived spans, so CalculateProgressBarDifferance must have run first.
void ValidateTrack(Ravi::GameEventValidation& validation, const CatFestChestRewardHolder& track) {
    validation.RequireNotEmpty("chestRewardHolder.chestDataList", track.chestDataList.size());
    float previousRate = 0;
    for (std::size_t i = 0; i < track.chestDataList.size(); ++i) {
        const ChestRewardData& chest = track.chestDataList[i];
        const std::string field = "chestRewardHolder.chestDataList[" + std::to_string(i) + "]";
        // The span is a difference of totals, so this one test also enforces rising costs: 3
        // followed by 3 gives 0 and is refused, as is a first chest that costs 0.
        if (chest.localRewardCount <= 0)
            validation.Refuse(field + ".rewardCost", "needs at least one rung after the chest before it");
        if (chest.progressRateValue < previousRate || chest.progressRateValue > 1)
            validation.Refuse(field + ".progressRateValue", "must rise along the bar within 0 to 1");
        // Moves on even after a refusal, so each chest is judged against its direct neighbour.
        previousRate = chest.progressRateValue;
        if (chest.rewardList.empty()) validation.Refuse(field + ".rewardList", "holds nothing");
        for (const Ravi::PendingItem& item : chest.rewardList)
            if (item.amount <= 0) validation.Refuse(field + ".rewardList", "an amount is not positive");
    }
}

// Compares the ladder with the last chest only, which is enough because ValidateTrack requires
// costs to rise. A last cost of 10 accepts 8 rungs and refuses 12. An empty track is passed over
// here since ValidateTrack already refuses it.
void ValidateLadder(Ravi::GameEventValidation& validation, const std::string& field,
                    const CatFestRewardHolder& ladder, const CatFestChestRewardHolder& track,
                    IAPProductID firstProduct) {
    validation.RequireNotEmpty(field + ".rewardDataList", ladder.rewardDataList.size());
    // A rung after the last chest would have no chest to fill.
    if (!track.chestDataList.empty() && track.chestDataList.back().rewardCost < ladder.RewardCount())
        validation.Refuse(field, "has " + std::to_string(ladder.RewardCount()) +
                                     " rungs; the chest track covers only " +
                                     std::to_string(track.chestDataList.back().rewardCost));
    const int first = static_cast<int>(firstProduct);
    for (std::size_t r = 0; r < ladder.rewardDataList.size(); ++r) {
        const ButtonRewardData& rung = ladder.rewardDataList[r];
        const std::string at = field + ".rewardDataList[" + std::to_string(r) + "]";
        const int product = static_cast<int>(rung.iAPProductID);
        // Compared as integers, so a fest's five products must stay consecutive in the enum. A
        // free rung's product is ignored.
        if (!rung.isFree && (product < first || product > first + 4))
            validation.Refuse(at + ".iAPProductID", "is not one of this fest's products");
        if (rung.rewardList.empty()) validation.Refuse(at + ".rewardList", "holds nothing");
        for (const Ravi::PendingItem& item : rung.rewardList)
            if (item.amount <= 0) validation.Refuse(at + ".rewardList", "an amount is not positive");
    }
}

// Decides whether the request fits the next rung before touching any counter, so a refused request
// leaves the record as it was.
RungOutcome TakeRung(Ravi::FestEventData& record, Ravi::Data& data, const CatFestRewardHolder& ladder,
                     const CatFestChestRewardHolder& track, std::optional<IAPProductID> paidProduct,
                     const PendingNames& names, const std::string& key) {
    RungOutcome outcome;
    const int p = record.purchaseIndex;
    // An index equal to the rung count means the ladder is complete; rung is then null and nothing
    // can match.
    const bool inLadder = p >= 0 && p < ladder.RewardCount();
    const ButtonRewardData* rung = inLadder ? &ladder.rewardDataList[static_cast<std::size_t>(p)] : nullptr;
    // A free request must meet a free rung and a paid one its exact product, so a free request can
    // never take a rung that is for sale.
    const bool matches =
        rung && (paidProduct ? !rung->isFree && rung->iAPProductID == *paidProduct : rung->isFree);
    if (!matches) {
        // An unpaid mismatch, such as a repeated tap, ends without effect. A paid one may queue
        // rewards while taken stays false, so callers must not read false as nothing pending.
        if (paidProduct) {
            const ButtonRewardData* sold = FirstRungSoldAs(ladder, *paidProduct);
            engine::Log::Warning("Fest: '" + std::string(services::ProductName(*paidProduct)) +
                                 "' was delivered but is not the next rung; its rewards are granted, the "
                                 "ladder does not move");
            if (sold) AddPending(data, names.Rung(key), sold->rewardList);
        }
        return outcome;
    }
    outcome.taken = true;
    outcome.rungIndex = p;
    AddPending(data, names.Rung(key), rung->rewardList);
    Ravi::SaveOps::Increment(record.purchaseIndex);
    // Copies of the position before any reset: the reward lookup and the bar rates below need the
    // chest being filled, not the one after it.
    const int i = std::max(0, record.chestIndex);
    const int l = Ravi::SaveOps::Increment(record.chestLocalIndex);
    outcome.chestIndex = i;
    // With spans of 3 and 5, the third rung makes l 3, so chest 0 is reached and the record moves
    // to chest 1 with a local count of 0. Past the last chest no reward is looked up.
    if (i < track.ChestCount() && l >= track.chestDataList[static_cast<std::size_t>(i)].localRewardCount) {
        record.chestLocalIndex = 0;
        Ravi::SaveOps::Increment(record.chestIndex);
        outcome.chestReached = true;
        AddPending(data, names.Chest(std::to_string(i) + "-" + key),
                   track.chestDataList[static_cast<std::size_t>(i)].rewardList);
    }
    // Uses i and l, not the record. After that third rung the bar runs from 2/3 to the whole of
    // chest 0's span; the reset counters would describe the start of chest 1.
    outcome.from = GetRewardProgressBarRate(track, i, l - 1);
    outcome.to = GetRewardProgressBarRate(track, i, l);
    return outcome;
}

// Lets the bar be replayed without a stored outcome. With no rung taken, taken is false and
// rungIndex is -1, as in a default outcome.
RungOutcome LastRungBar(const Ravi::FestEventData& record, const CatFestChestRewardHolder& track) {
    RungOutcome outcome;
    outcome.taken = record.purchaseIndex > 0;
    outcome.rungIndex = record.purchaseIndex - 1;
    int i = record.chestIndex, l = record.chestLocalIndex;
    // A local count of 0 beyond the first chest means the last rung completed the previous one, so
    // step back: chest 1 with 0 becomes chest 0 with its full 3. Allowing i to equal the chest
    // count covers a finished track.
    if (l == 0 && i > 0 && i <= track.ChestCount()) {
        --i;
        l = track.chestDataList[static_cast<std::size_t>(i)].localRewardCount;
        outcome.chestReached = true;
    }
    outcome.chestIndex = i;
    outcome.from = GetRewardProgressBarRate(track, i, l - 1);
    outcome.to = GetRewardProgressBarRate(track, i, l);
    return outcome;
}

const CatFestRewardHolder& FestAssetBase::GetRewardHolder() const {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const CatFestRewardHolder none;
    // Must come before the clamp, whose upper bound would be -1 here; std::clamp is undefined when
    // the bounds are reversed.
    if (rewardHolders.empty()) return none;
    const int last = static_cast<int>(rewardHolders.size()) - 1;
    const int index = RemoteLadderIndex();
    // With three ladders, index 7 uses ladder 2 and index -1 uses ladder 0.
    const int used = std::clamp(index, 0, last);
    if (used != index && !clampLogged_) {
        clampLogged_ = true;
        engine::Log::Warning(LogName() + ": the remote ladder index " + std::to_string(index) +
                             " is outside the list; ladder " + std::to_string(used) + " is used");
    }
    return rewardHolders[static_cast<std::size_t>(used)];
}

void FestAssetBase::ReadFestFields(const common::Json& document, const common::JsonPath& path,
                                   const FieldNames& names) {
    ReadField(document, "iconPrefab", iconPrefab, path);
    // A section that is absent or not an object is skipped whole, leaving its defaults.
    if (const auto it = document.find(names.popupSettings); it != document.end() && it->is_object()) {
        const common::JsonPath at = path.Key(names.popupSettings);
        FestPopupSettings& s = popupSettings;
        ReadField(*it, names.maxShowCount, s.maxShowCount, at);
        ReadField(*it, "rewardSize", s.rewardSize, at);
        ReadField(*it, "pawScaleAnimTime", s.pawScaleAnimTime, at);
        ReadField(*it, "pawMoveAnimTime", s.pawMoveAnimTime, at);
        // The burger keys fill the same fields as the paw keys. If a document has both, the burger
        // value wins because it is read later.
        ReadField(*it, "burgerScaleAnimTime", s.pawScaleAnimTime, at);
        ReadField(*it, "burgerMoveAnimTime", s.pawMoveAnimTime, at);
        ReadField(*it, "gridDeleteAnimTime", s.gridDeleteAnimTime, at);
        ReadField(*it, "gridDeleteAnimDelayTime", s.gridDeleteAnimDelayTime, at);
        ReadField(*it, "gridInterAnimDelayTime", s.gridInterAnimDelayTime, at);
        ReadField(*it, "unlockDelayTime", s.unlockDelayTime, at);
        ReadField(*it, "barAnimTime", s.barAnimTime, at);
        ReadField(*it, "barAnimDelayTime", s.barAnimDelayTime, at);
        ReadField(*it, "barAnimStartTime", s.barAnimStartTime, at);
        ReadField(*it, "chestOpenDelayTime", s.chestOpenDelayTime, at);
        ReadField(*it, "chestToolTipScale", s.chestToolTipScale, at);
        ReadField(*it, "moveCure", s.moveCure, at);
        ReadField(*it, "scaleCurve", s.scaleCurve, at);
        ReadField(*it, "pawScaleAnimCurve", s.pawScaleAnimCurve, at);
        ReadField(*it, "burgerScaleAnimCurve", s.pawScaleAnimCurve, at);
        // Read as a plain number and clamped before the cast, so 5 becomes 3 and -1 becomes 0.
        // Starting from the current value keeps the default when the key is absent.
        int direction = static_cast<int>(s.tooltipDirection);
        ReadField(*it, "tooltipDirection", direction, at);
        s.tooltipDirection = static_cast<ui::TooltipDirection>(std::clamp(direction, 0, 3));
    }
    if (const auto it = document.find(names.popupPrefabs); it != document.end() && it->is_object()) {
        const common::JsonPath at = path.Key(names.popupPrefabs);
        ReadField(*it, names.popupProvider, popupProvider, at);
        ReadField(*it, names.rungButton, rewardUIObject, at);
        ReadField(*it, names.progressPiece, progressPiece, at);
        ReadField(*it, names.rewardWidget, rewardWidget, at);
    }
    ReadField(document, "chestRewardHolder", chestRewardHolder, path);
    ReadField(document, names.rewardHolders, rewardHolders, path);
    // Has to follow the read of chestRewardHolder, which loads no derived fields. Without it every
    // span would stay 0 and ValidateTrack would refuse each chest.
    chestRewardHolder.CalculateProgressBarDifferance();
}

// Checks every ladder, not just the selected one, because the remote index may pick any of them.
void FestAssetBase::ValidateFest(Ravi::GameEventValidation& validation, IAPProductID firstProduct,
                                 bool needsRewardSize) const {
    validation.RequirePositive("maxShowCount", popupSettings.maxShowCount);
    ValidateTrack(validation, chestRewardHolder);
    validation.RequireNotEmpty("rewardHolders", rewardHolders.size());
    std::size_t mostRewards = 0;
    for (std::size_t h = 0; h < rewardHolders.size(); ++h) {
        ValidateLadder(validation, "rewardHolders[" + std::to_string(h) + "]", rewardHolders[h],
                       chestRewardHolder, firstProduct);
        for (const ButtonRewardData& rung : rewardHolders[h].rewardDataList)
            mostRewards = std::max(mostRewards, rung.rewardList.size());
    }
    // The list needs as many sizes as the fullest rung has rewards: the five defaults cover five
    // rewards, and a rung with six is refused.
    if (needsRewardSize && popupSettings.rewardSize.size() < mostRewards)
        validation.Refuse("rewardSize",
                          "needs a size for rungs of " + std::to_string(mostRewards) + " rewards");
}

} // namespace GameEvents::Fest
