#include "services/shop/PurchaseSave.h"

#include "common/data/SaveOps.h"
#include "core/RaviDateTime.h"

namespace Ravi {

PurchaseSave DataManager::Purchases() {
    return PurchaseSave(*this);
}

void PurchaseSave::IapPurchase(bool isBuy, float referencePrice) {
    if (!isBuy) return;
    Data& data = owner_.GameData;
    auto& iap = data.iapPurchaseData;
    iap.lastPurchaseDate = RaviDateTime::Now().ToInvariantString();
    iap.lastPurchaseLevel = data.level;
    iap.purchaseCount = SaveOps::AddClamped(iap.purchaseCount, 1);
    iap.purchaseAmount += referencePrice;
    owner_.Save();
}

} // namespace Ravi
