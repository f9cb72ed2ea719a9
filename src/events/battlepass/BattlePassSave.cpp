/*
 * Applies what happens in a battle pass run to the saved record: wins, collected cells, resets,
 * and the gold pass grant made at the store's fulfilment. The grant works on the Data it is handed
 * and reads the ladder published beforehand, while the BattlePassSave methods reach the same
 * record through the DataManager. A granted pass leaves its stage in a map in memory, which the
 * scene later takes out by transaction id. Some methods save by themselves and others leave that
 * to the caller, so check which before adding a call.
 */
#include "events/battlepass/BattlePassSave.h"

#include "common/data/SaveOps.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"
#include "services/shop/IAPManager.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Ravi {

namespace {

constexpr int kUltimateSkippedSteps = 2;

GoldPassLadder& Ladder() {
    static GoldPassLadder ladder;
    return ladder;
}

// Held in memory under the transaction id and never written to the save, so a stage not yet taken
// is gone after a restart.
std::map<std::string, int>& GrantedStages() {
    static std::map<std::string, int> stages;
    return stages;
}
// Guards GrantedStages; both the handler that fills the map and TakeGoldPassStage lock it before
// touching an entry.
std::mutex& StagesMutex() {
    static std::mutex m;
    return m;
}

// Both resets, after an end offer and in ClearBattlePassData, start from this record, so the info
// window stays marked as shown.
BattlePassData FreshRecord() {
    BattlePassData record;
    record.shownBattlePassInfo = true;
    return record;
}

} // namespace

BattlePassSave DataManager::BattlePass() {
    return BattlePassSave(*this);
}

void PublishGoldPassLadder(GoldPassLadder ladder) {
    Ladder() = std::move(ladder);
}

const GoldPassLadder& PublishedGoldPassLadder() {
    return Ladder();
}

// Ownership is tested first, so a second purchase in a run adds neither lives nor steps. The stage
// is written only on the Pass path and before the ultimate's steps are added: with 4 unlocked
// steps it is 3, even though the ultimate then raises them to 6.
GoldPassGrant GrantGoldPass(Data& data, bool ultimate, const std::string& transactionID,
                            const GoldPassLadder& ladder, int* stage) {
    BattlePassData& pass = data.battlePassData;
    if (pass.hasGoldenPass) {
        engine::Log::Warning("BattlePass: a gold pass arrived for a run that has one; nothing granted");
        return GoldPassGrant::None;
    }
    if (pass.isStarted && pass.goldPassOfferPending && !ultimate) {
        // What the end offer showed, granted as one reward that its popup claims (or the next start).
        PendingReward reward{transactionID, ::GameEvents::BattlePass::EndOfferContents(
                                                ladder.steps, pass.lastUnlockedBattlePassLevel,
                                                pass.collectedCoinsAfterFinishingBattlePass)};
        // Lines that pay nothing, such as an empty coin bank, are dropped first, so a reward left
        // without lines is not queued.
        std::erase_if(reward.items, [](const PendingItem& item) { return item.amount <= 0; });
        if (!reward.items.empty()) data.pendingRewards.push_back(std::move(reward));
        // The reset has to follow EndOfferContents, which reads the unlocked steps and banked
        // coins from this same record.
        pass = FreshRecord();
        return GoldPassGrant::EndOffer;
    }
    // Not started: the window closed between the tap and the delivery; the next run keeps it.
    if (stage) *stage = pass.lastUnlockedBattlePassLevel - 1;
    pass.hasGoldenPass = true;
    pass.goldPassOfferPending = false;
    data.currentHealth = std::max(0, SaveOps::AddClamped(data.currentHealth, kGoldPassLives));
    // The skip stops at the ladder's end: 9 unlocked steps of 10 become 10, not 11.
    if (ultimate)
        pass.lastUnlockedBattlePassLevel =
            std::clamp(SaveOps::AddClamped(pass.lastUnlockedBattlePassLevel, kUltimateSkippedSteps), 1,
                       std::max(1, ladder.stepCount));
    return GoldPassGrant::Pass;
}

void GoldPassPurchaseHandler(Data& data, const StorePurchaseRecord& record) {
    const bool ultimate = record.productId == static_cast<int>(IAPProductID::knot_gold_pass_ult);
    int stage = 0;
    // Only a Pass result stores a stage, which is how the scene tells a new pass from a duplicate
    // or an end offer.
    if (GrantGoldPass(data, ultimate, record.transactionID, PublishedGoldPassLadder(), &stage) ==
        GoldPassGrant::Pass) {
        const std::lock_guard lock(StagesMutex());
        GrantedStages()[record.transactionID] = stage;
    }
}

std::optional<int> TakeGoldPassStage(const std::string& transactionID) {
    const std::lock_guard lock(StagesMutex());
    const auto it = GrantedStages().find(transactionID);
    if (it == GrantedStages().end()) return std::nullopt;
    // Copied out before the erase, which invalidates the iterator.
    const int stage = it->second;
    GrantedStages().erase(it);
    return stage;
}

void BattlePassSave::StartEvent() {
    auto& pass = owner_.GameData.battlePassData;
    pass.isStarted = true;
    pass.startTime = RaviDateTime::Now().ToInvariantString();
}

void BattlePassSave::ClearBattlePassData() {
    owner_.GameData.battlePassData = FreshRecord();
    owner_.Save();
}

// The upper bound is raised to min when it is lower, because std::clamp needs ordered bounds; a
// ladder of 0 steps thus gives 1.
void BattlePassSave::SetLastUnlockedBattlePassLevel(int min, int max, int newLevel) {
    owner_.GameData.battlePassData.lastUnlockedBattlePassLevel =
        std::clamp(newLevel, min, std::max(min, max));
}

void BattlePassSave::CountWin(int stepCount, int requiredWins, int coinsPerWinAfterLastStep) {
    auto& pass = owner_.GameData.battlePassData;
    if (pass.lastUnlockedBattlePassLevel >= stepCount) {
        pass.collectedCoinsAfterFinishingBattlePass =
            SaveOps::AddClamped(pass.collectedCoinsAfterFinishingBattlePass, coinsPerWinAfterLastStep);
    } else {
        // With 3 required wins and 2 already counted, this win makes 3, unlocks the next step and
        // sets the count back to 0.
        pass.winCountAtCurrentBattlePassLevel = SaveOps::AddClamped(pass.winCountAtCurrentBattlePassLevel, 1);
        if (pass.winCountAtCurrentBattlePassLevel >= requiredWins) {
            SetLastUnlockedBattlePassLevel(1, stepCount, pass.lastUnlockedBattlePassLevel + 1);
            pass.winCountAtCurrentBattlePassLevel = 0;
        }
    }
    pass.spawnParticleWhenReturnedToHomeScreen = true;
    owner_.Save();
}

void BattlePassSave::UpdateCollectableDisplayCount() {
    auto& pass = owner_.GameData.battlePassData;
    pass.collectableDisplayCount = pass.GetCollectableCount();
    owner_.Save();
}

bool BattlePassSave::MarkCollected(BattlePassTrack track, int index) {
    auto& pass = owner_.GameData.battlePassData;
    auto& list = track == BattlePassTrack::Golden ? pass.collectedGoldenPassLevelIndexes
                                                  : pass.collectedFreePassLevelIndexes;
    // Indexes start at 0, so 3 unlocked steps allow cells 0 to 2.
    if (index < 0 || index >= pass.lastUnlockedBattlePassLevel) return false;
    if (std::find(list.begin(), list.end(), index) != list.end()) return false;
    list.push_back(index);
    return true;
}

// The unlocked steps are clamped first because the later limits depend on them. With 10 steps, a
// record holding 14 unlocked, 12 shown and cells 3, 3, 13 becomes 10 unlocked, 10 shown and cell
// 3.
void BattlePassSave::KeepWithin(int stepCount) {
    auto& pass = owner_.GameData.battlePassData;
    const BattlePassData before = pass;
    pass.lastUnlockedBattlePassLevel =
        std::clamp(pass.lastUnlockedBattlePassLevel, 1, std::max(1, stepCount));
    pass.lastAnimatedLevel = std::clamp(pass.lastAnimatedLevel, 1, pass.lastUnlockedBattlePassLevel);
    for (auto* list : {&pass.collectedFreePassLevelIndexes, &pass.collectedGoldenPassLevelIndexes}) {
        std::vector<int> kept;
        for (int i : *list)
            if (i >= 0 && i < pass.lastUnlockedBattlePassLevel &&
                std::find(kept.begin(), kept.end(), i) == kept.end())
                kept.push_back(i);
        *list = std::move(kept);
    }
    if (!(pass == before)) {
        engine::Log::Warning("BattlePass: the saved record held steps outside the ladder; kept within it");
        owner_.Save();
    }
}

} // namespace Ravi
