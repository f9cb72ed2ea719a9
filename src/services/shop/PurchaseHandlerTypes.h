#pragma once
#include "common/save/Data.h"
#include "services/shop/IAPProductID.h"

#include <functional>

// What a feature that sells its own products (gold passes, fests, offers) grants, written into
// the save record by the store's fulfilment even while the feature's window is closed.
// Registered once per product when the feature's settings are read; a product without a handler
// (and without a row in the product table) waits in the save, unfinished in the store.
namespace services {

using PurchaseHandler = std::function<void(Ravi::Data& data, const Ravi::StorePurchaseRecord& record)>;
void RegisterPurchaseHandler(IAPProductID id, PurchaseHandler handler);
const PurchaseHandler* FindPurchaseHandler(IAPProductID id);

} // namespace services
