#pragma once
#include "events/fest/FestSave.h"
#include "events/fest/burgerfest/BurgerFest.h"

// The Burger Fest's operations on its save record; each changing operation saves.
namespace Ravi {

class BurgerFestSave {
public:
    explicit BurgerFestSave(DataManager& owner) : ops_(owner) {}

    int GetBurgerFestPurchaseIndex() { return ops_.PurchaseIndex(); }
    // Sends BurgerFestPurchaseIndexIncrementEvent with the new index.
    void BurgerFestPurchaseIndexIncrement() { ops_.PurchaseIndexIncrement(); }
    int GetBurgerFestChestIndex() { return ops_.ChestIndex(); }
    void BurgerFestChestIndexIncrement() { ops_.ChestIndexIncrement(); }
    int GetBurgerFestChestLocalIndex() { return ops_.ChestLocalIndex(); }
    void GiftBurgerFestLocalIndexIncrement() { ops_.ChestLocalIndexIncrement(); }
    void ResetBurgerFestChestLocalIndex() { ops_.ResetChestLocalIndex(); }
    void ClearBurgerFestData() { ops_.Clear(); }

private:
    ::GameEvents::Fest::FestSaveOps<::GameEvents::Fest::BurgerFestTraits> ops_;
};

} // namespace Ravi
