#pragma once
#include "common/data/DataManager.h"

namespace Ravi {

// The purchase bookkeeping: when, at which level, how many and for how much.
class PurchaseSave {
public:
    explicit PurchaseSave(DataManager& owner) : owner_(owner) {}

    // The store layer passes whether the product was bought and its reference US-dollar price.
    void IapPurchase(bool isBuy, float referencePrice);

private:
    DataManager& owner_;
};

} // namespace Ravi
