#pragma once
#include "common/data/DataManager.h"

namespace Ravi {

// The live events' operations on their records. Each event's own folder takes its operations
// from here when that event is built, so this file holds only those of events not built yet.
class EventRecordsSave {
public:
    explicit EventRecordsSave(DataManager& owner) : owner_(owner) {}

    void BurgerFestPurchaseIndexIncrement();
    void BurgerFestChestIndexIncrement();
    void GiftBurgerFestLocalIndexIncrement();
    void ResetBurgerFestChestLocalIndex();
    int GetBurgerFestPurchaseIndex() const;
    int GetBurgerFestChestIndex() const;
    int GetBurgerFestChestLocalIndex() const;
    void ClearBurgerFestData();
    void CatFestPurchaseIndexIncrement();
    void CatFestChestIndexIncrement();
    void CatFestChestLocalIndexIncrement();
    void ResetCatFestChestLocalIndex();
    int GetCatFestPurchaseIndex() const;
    int GetCatFestChestIndex() const;
    int GetCatFestChestLocalIndex() const;
    void ClearCatFestData();
    void ChoseOneOfferDataClear();
    void CityOfferDataClear();

private:
    DataManager& owner_;
};

} // namespace Ravi
