#pragma once
#include "common/data/DataManager.h"
#include "common/items/ItemType.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ravi {

// What one store purchase grants, applied in the save write that marks it granted.
struct StoreGrant {
    int coins = 0;                      // straight into the balance ("iapCoinReward")
    bool noAds = false;                 // the entitlement
    std::vector<PendingItem> pending;   // a bundle's items, pending until its popup is claimed
    std::vector<int> permanentIds;      // owned for good from now on (twins included)
    std::function<void(Data&)> feature; // what the feature that sold the product grants
};

// The purchase bookkeeping: when, at which level, how many and for how much; and the record of
// every store transaction, so that each one is granted exactly once.
class PurchaseSave {
public:
    explicit PurchaseSave(DataManager& owner) : owner_(owner) {}

    // The store layer passes whether the product was bought and its reference US-dollar price.
    void IapPurchase(bool isBuy, float referencePrice);

    // Writes a delivered transaction into the save (and saves) before anything grants it; false,
    // writing nothing, for a transaction id the save knows already.
    bool RecordStorePurchase(const StorePurchaseRecord& record);
    // The record of a transaction, or null.
    const StorePurchaseRecord* FindStorePurchase(std::string_view transactionID) const;
    // Marks the transaction granted, writes a buy's statistics (with its reference price) and
    // applies the grant, in one save; then tells the counters. A granted or unknown id does nothing.
    void GrantStorePurchase(const std::string& transactionID, const StoreGrant& grant, float referencePrice);

private:
    DataManager& owner_;
};

} // namespace Ravi
