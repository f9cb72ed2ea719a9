#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemType.h"

#include <string>

namespace Ravi {

// Coins and items: the one grant and spend entry, the pending grants of shown rewards.
class ItemsSave {
public:
    explicit ItemsSave(DataManager& owner) : owner_(owner) {}

    // The one grant (amount > 0) and spend (amount < 0) entry. A grant lowers the pending grant
    // of its kind (never below 0) only when it is the claim of that pending reward
    // (claimsPending): a win or a purchase granted while a reward popup is open leaves the
    // popup's pending amount whole, so a restart before the claim still grants all of it.
    void AddItem(ItemType type, int amount, const std::string& message, bool claimsPending = false);
    // Pending grant of a reward that was shown but not yet claimed; floored at 0.
    void AddItemTemp(ItemType type, int amount);
    // Grants (and so claims) every pending reward.
    void TempToItem();
    // No floor: callers check the balance first.
    void EarnMoney(int amount, const std::string& source);
    void GetItemAmount(ItemType type, int& intFormat, std::string& stringFormat);

private:
    DataManager& owner_;
};

} // namespace Ravi
