#include "events/records/EventRecordsSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "engine/Log.h"

#include <string>
#include <string_view>
#include <utility>

namespace Ravi {
EventRecordsSave DataManager::EventRecords() {
    return EventRecordsSave(*this);
}

void EventRecordsSave::BurgerFestPurchaseIndexIncrement() {
    const int index = SaveOps::Increment(owner_.GameData.BurgerFestEventData.purchaseIndex);
    SaveOps::SendDefault(BurgerFestPurchaseIndexIncrementEvent{{}, index});
    owner_.Save();
}

void EventRecordsSave::BurgerFestChestIndexIncrement() {
    SaveOps::Increment(owner_.GameData.BurgerFestEventData.chestIndex);
    owner_.Save();
}

void EventRecordsSave::GiftBurgerFestLocalIndexIncrement() {
    SaveOps::Increment(owner_.GameData.BurgerFestEventData.chestLocalIndex);
    owner_.Save();
}

void EventRecordsSave::ResetBurgerFestChestLocalIndex() {
    owner_.GameData.BurgerFestEventData.chestLocalIndex = 0;
    owner_.Save();
}

int EventRecordsSave::GetBurgerFestPurchaseIndex() const {
    return owner_.GameData.BurgerFestEventData.purchaseIndex;
}

int EventRecordsSave::GetBurgerFestChestIndex() const {
    return owner_.GameData.BurgerFestEventData.chestIndex;
}

int EventRecordsSave::GetBurgerFestChestLocalIndex() const {
    return owner_.GameData.BurgerFestEventData.chestLocalIndex;
}

void EventRecordsSave::ClearBurgerFestData() {
    owner_.GameData.BurgerFestEventData = {};
    owner_.Save();
}

void EventRecordsSave::CatFestPurchaseIndexIncrement() {
    const int index = SaveOps::Increment(owner_.GameData.CatFestEventData.purchaseIndex);
    SaveOps::SendDefault(CatFestPurchaseIndexIncrementEvent{{}, index});
    owner_.Save();
}

void EventRecordsSave::CatFestChestIndexIncrement() {
    SaveOps::Increment(owner_.GameData.CatFestEventData.chestIndex);
    owner_.Save();
}

void EventRecordsSave::CatFestChestLocalIndexIncrement() {
    SaveOps::Increment(owner_.GameData.CatFestEventData.chestLocalIndex);
    owner_.Save();
}

void EventRecordsSave::ResetCatFestChestLocalIndex() {
    owner_.GameData.CatFestEventData.chestLocalIndex = 0;
    owner_.Save();
}

int EventRecordsSave::GetCatFestPurchaseIndex() const {
    return owner_.GameData.CatFestEventData.purchaseIndex;
}

int EventRecordsSave::GetCatFestChestIndex() const {
    return owner_.GameData.CatFestEventData.chestIndex;
}

int EventRecordsSave::GetCatFestChestLocalIndex() const {
    return owner_.GameData.CatFestEventData.chestLocalIndex;
}

void EventRecordsSave::ClearCatFestData() {
    owner_.GameData.CatFestEventData = {};
    owner_.Save();
}

void EventRecordsSave::ChoseOneOfferDataClear() {
    ChoseOneOfferData fresh;
    fresh.isPurchased = owner_.GameData.choseOneOfferData.isPurchased;
    owner_.GameData.choseOneOfferData = fresh;
    owner_.Save();
}

void EventRecordsSave::CityOfferDataClear() {
    CityOfferData fresh;
    fresh.purchasedList = std::move(owner_.GameData.cityOfferData.purchasedList);
    owner_.GameData.cityOfferData = std::move(fresh);
    owner_.Save();
}

} // namespace Ravi
