#include "services/shop/PurchaseSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "core/RaviDateTime.h"
#include "engine/Log.h"

#include <algorithm>

namespace Ravi {

namespace {

// The grant source of coins bought in the store.
constexpr const char* kIapCoinReward = "iapCoinReward";

void WriteStatistics(Data& data, float referencePrice) {
    auto& iap = data.iapPurchaseData;
    iap.lastPurchaseDate = RaviDateTime::Now().ToInvariantString();
    iap.lastPurchaseLevel = data.level;
    iap.purchaseCount = SaveOps::AddClamped(iap.purchaseCount, 1);
    iap.purchaseAmount += referencePrice;
}

} // namespace

PurchaseSave DataManager::Purchases() {
    return PurchaseSave(*this);
}

void PurchaseSave::IapPurchase(bool isBuy, float referencePrice) {
    if (!isBuy) return;
    WriteStatistics(owner_.GameData, referencePrice);
    owner_.Save();
}

bool PurchaseSave::RecordStorePurchase(const StorePurchaseRecord& record) {
    if (record.transactionID.empty() || FindStorePurchase(record.transactionID)) return false;
    owner_.GameData.storePurchases.push_back(record);
    owner_.Save();
    return true;
}

const StorePurchaseRecord* PurchaseSave::FindStorePurchase(std::string_view transactionID) const {
    const auto& list = owner_.GameData.storePurchases;
    const auto it = std::find_if(list.begin(), list.end(), [&](const StorePurchaseRecord& r) {
        return r.transactionID == transactionID;
    });
    return it == list.end() ? nullptr : &*it;
}

void PurchaseSave::GrantStorePurchase(const std::string& transactionID, const StoreGrant& grant,
                                      float referencePrice) {
    Data& data = owner_.GameData;
    const auto it =
        std::find_if(data.storePurchases.begin(), data.storePurchases.end(),
                     [&](const StorePurchaseRecord& r) { return r.transactionID == transactionID; });
    if (it == data.storePurchases.end() || it->granted) return;
    // Everything below lands in the one write at the end: a kill before it grants nothing and
    // leaves the record to grant at the next start; after it the record says granted.
    it->granted = true;
    if (it->isBuy) WriteStatistics(data, referencePrice);
    if (grant.coins > 0) data.money = SaveOps::AddClamped(data.money, grant.coins);
    if (grant.noAds) data.removeAds = true;
    // Pending under the transaction's own id: its popup's claim grants exactly these.
    if (!grant.pending.empty()) data.pendingRewards.push_back({transactionID, grant.pending});
    for (const int id : grant.permanentIds)
        if (std::find(data.purchasedPermanentIdList.begin(), data.purchasedPermanentIdList.end(), id) ==
            data.purchasedPermanentIdList.end())
            data.purchasedPermanentIdList.push_back(id);
    if (grant.feature) grant.feature(data);
    owner_.Save();
    if (grant.coins > 0) {
        SaveOps::Send(owner_.OwnWorld(), MoneyUpdateEvent{{}, data.money, grant.coins, kIapCoinReward});
        SaveOps::SendDefault(ItemAddedEvent{{}, ItemType::Coin, grant.coins});
    }
    if (grant.noAds) SaveOps::SendDefault(ItemAddedEvent{{}, ItemType::NoAds, 1});
}

} // namespace Ravi
