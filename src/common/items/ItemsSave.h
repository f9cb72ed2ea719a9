#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemType.h"

#include <string>
#include <vector>

namespace Ravi {

// Coins and items: the one grant and spend entry, the pending rewards of shown popups.
class ItemsSave {
public:
    explicit ItemsSave(DataManager& owner) : owner_(owner) {}

    // The one grant (amount > 0) and spend (amount < 0) entry. It leaves every pending reward
    // alone: a win or a purchase while a reward popup is open never eats into the popup's share.
    void AddItem(ItemType type, int amount, const std::string& message);
    // Records the rewards of a popup just shown as pending (and saves); the id its claim names.
    // Items of no positive amount are left out; nothing is recorded (and "" returned) when none
    // is left.
    std::string AddPending(const std::vector<PendingItem>& items);
    // The claim of a popup: grants what its pending reward holds and drops the record, in one
    // save, announced under source. False, granting nothing, for an id that is not pending
    // (granted at a start already).
    bool ClaimPending(const std::string& id, const std::string& source = "");
    // At a start: grants every reward still pending from an earlier run (and what a save written
    // before per-popup records holds per kind), in one save.
    void TempToItem();
    // No floor: callers check the balance first.
    void EarnMoney(int amount, const std::string& source);
    void GetItemAmount(ItemType type, int& intFormat, std::string& stringFormat);

private:
    // Changes the record only; the caller saves, then announces.
    void Apply(ItemType type, int amount);
    void Announce(ItemType type, int amount, const std::string& message);
    void GrantAll(const std::vector<PendingItem>& items, const std::string& message);

    DataManager& owner_;
};

} // namespace Ravi
