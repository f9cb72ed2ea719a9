/*
 * Edits the tug-of-war record inside GameData and decides which edits reach the device at once. A
 * battle goes from Ready to Started to Finished and back to Ready: StartBattleAgainst opens it,
 * FinishBattle ends it, and CollectBattle pays it and clears it through ClearBattleData.
 * StartEvent, StartBattle and ClearBattleData change memory alone, so whoever calls them has to
 * see to the save.
 */
#include "events/tugofwar/TugOfWarSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "common/items/ItemsSave.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"

#include <algorithm>

namespace Ravi {

namespace {
// The coin source of the fee in the item ledger.
constexpr const char* kCoinSource = "Tug Of War";
} // namespace

TugOfWarSave DataManager::TugOfWar() {
    return TugOfWarSave(*this);
}

TugOfWarData::BattleResult GetBattleResult(const TugOfWarData& record) {
    if (!record.opponentData) return TugOfWarData::BattleResult::Draw;
    if (record.score < record.opponentData->score) return TugOfWarData::BattleResult::Lose;
    if (record.score > record.opponentData->score) return TugOfWarData::BattleResult::Win;
    return TugOfWarData::BattleResult::Draw;
}

void TugOfWarSave::StartEvent() {
    auto& record = owner_.GameData.tugOfWarData;
    record.isStarted = true;
    record.startTime = RaviDateTime::Now().ToInvariantString();
}

void TugOfWarSave::StartBattle() {
    auto& record = owner_.GameData.tugOfWarData;
    record.isBattleStarted = true;
    record.battleStartTime = RaviDateTime::Now().ToInvariantString();
    record.battleStatus = TugOfWarBattleStatus::Started;
    record.battleCount = SaveOps::AddClamped(record.battleCount, 1);
    // The count is sent after the raise, so it includes the battle that starts here.
    SaveOps::SendDefault(TugOfWarBattleEnteredEvent{{}, record.battleCount});
}

bool TugOfWarSave::StartBattleAgainst(int fee, TugOfWarData::OpponentData opponent) {
    auto& record = owner_.GameData.tugOfWarData;
    if (record.isBattleStarted) {
        engine::Log::Warning("TugOfWar: a battle already runs; the new one is not started");
        return false;
    }
    // A balance equal to the fee is enough: 100 coins pay a fee of 100, 99 do not.
    if (owner_.GameData.money < fee) {
        engine::Log::Warning("TugOfWar: " + std::to_string(owner_.GameData.money) +
                             " coins do not pay the entry fee of " + std::to_string(fee));
        return false;
    }
    // Comes after both refusals, so a false return leaves the record untouched. A negative fee is
    // raised to 0 below and takes nothing, instead of adding coins.
    StartBattle();
    record.isFirstPlay = false;
    record.opponentData = opponent;
    // AddItem saves: the battle, its opponent and the fee reach the device together.
    owner_.Items().AddItem(ItemType::Coin, -std::max(0, fee), kCoinSource);
    return true;
}

void TugOfWarSave::FinishBattle() {
    owner_.GameData.tugOfWarData.battleStatus = TugOfWarBattleStatus::Finished;
    owner_.Save();
}

std::string TugOfWarSave::CollectBattle(int payout) {
    auto& record = owner_.GameData.tugOfWarData;
    // ClearBattleData puts the status back to Ready, so a second call for the same battle stops
    // here.
    if (record.battleStatus != TugOfWarBattleStatus::Finished) {
        engine::Log::Warning("TugOfWar: no finished battle to collect; nothing is paid");
        return {};
    }
    ClearBattleData();
    // AddPending saves once for both: the payout is pending exactly when the battle is gone.
    std::string id = owner_.Items().AddPending({{ItemType::Coin, payout}});
    // Without an id the cleared battle has not been written yet; unsaved, it would be back as
    // Finished after a restart.
    if (id.empty()) owner_.Save();
    return id;
}

// Resets what belongs to one battle. isStarted, startTime, battleCount and isFirstPlay outlive it;
// ClearTugOfWarData replaces those too.
void TugOfWarSave::ClearBattleData() {
    auto& record = owner_.GameData.tugOfWarData;
    record.battleStatus = TugOfWarBattleStatus::Ready;
    record.isBattleStarted = false;
    record.opponentData.reset();
    record.score = 0;
    record.battleStartTime.clear();
    record.lastDisplayedScore = 0;
}

void TugOfWarSave::ClearTugOfWarData() {
    owner_.GameData.tugOfWarData = {};
    owner_.Save();
}

} // namespace Ravi
