#pragma once
#include "common/data/DataManager.h"
#include "events/battlepass/BattlePass.h"

#include <optional>
#include <string>
#include <vector>

// The battle pass's operations on its save record: the run's start and clear, the wins that climb
// the ladder, the collection of cells, and the gold pass's grant at the store's fulfilment.
namespace Ravi {

enum class BattlePassTrack { Golden = 0, Free = 1 };

// The lives a gold pass brings with it (and the lives maximum rises by as many).
inline constexpr int kGoldPassLives = 3;

// What the fulfilment needs of the designer's ladder, copied when the battle pass's asset is read
// (the grant runs in the save write, without the scene's assets).
struct GoldPassLadder {
    int stepCount = 0;
    std::vector<::GameEvents::BattlePass::BattlePassStepData> steps;
};
void PublishGoldPassLadder(GoldPassLadder ladder);
const GoldPassLadder& PublishedGoldPassLadder();

// What a gold pass purchase did to the record.
enum class GoldPassGrant {
    None,     // owned already this run: a duplicate grants nothing
    Pass,     // the gold pass, 3 lives and, for the ultimate, two steps (or carried to the next run)
    EndOffer, // the end offer: the gold track and the banked coins pending under the transaction id
};
// The grant of one gold pass transaction, into data (the fulfilment saves it). With stage, the
// step count before it (unlocked steps - 1), for the purchase events.
GoldPassGrant GrantGoldPass(Data& data, bool ultimate, const std::string& transactionID,
                            const GoldPassLadder& ladder, int* stage = nullptr);
// The fulfilment's handler of both gold pass products; it remembers the stage of each granted
// pass for the scene that shows it (TakeGoldPassStage).
void GoldPassPurchaseHandler(Data& data, const StorePurchaseRecord& record);
// The stage of a pass granted in this run under that transaction id, once; nothing for a
// duplicate, an end offer or an id never granted.
std::optional<int> TakeGoldPassStage(const std::string& transactionID);

class BattlePassSave {
public:
    explicit BattlePassSave(DataManager& owner) : owner_(owner) {}

    // Started now on the game clock (the caller saves).
    void StartEvent();
    // A new run's record; the info window belongs to the first run only. Saved.
    void ClearBattlePassData();
    // L = newLevel within [min, max] (the caller saves).
    void SetLastUnlockedBattlePassLevel(int min, int max, int newLevel);
    // One won level of a started run (saved): a step's win, unlocking it at requiredWins; past the
    // last step the coins are banked instead. The home icon shows it when the player returns.
    void CountWin(int stepCount, int requiredWins, int coinsPerWinAfterLastStep);
    // The badge's count from the cells left to collect; saved.
    void UpdateCollectableDisplayCount();
    // Marks a cell collected (the caller grants and saves); false when it was already.
    bool MarkCollected(BattlePassTrack track, int index);
    // Keeps a loaded record within the ladder: 1 <= L <= steps, the shown level within 1..L, and
    // every collected index unlocked and held once. Saves when it changed anything.
    void KeepWithin(int stepCount);

private:
    DataManager& owner_;
};

} // namespace Ravi
