#pragma once
#include "events/fest/FestSave.h"
#include "events/fest/catfest/CatFest.h"

// The Cat Fest's operations on its save record; each changing operation saves.
namespace Ravi {

class CatFestSave {
public:
    explicit CatFestSave(DataManager& owner) : ops_(owner) {}

    int GetCatFestPurchaseIndex() { return ops_.PurchaseIndex(); }
    // Sends CatFestPurchaseIndexIncrementEvent with the new index.
    void CatFestPurchaseIndexIncrement() { ops_.PurchaseIndexIncrement(); }
    int GetCatFestChestIndex() { return ops_.ChestIndex(); }
    void CatFestChestIndexIncrement() { ops_.ChestIndexIncrement(); }
    int GetCatFestChestLocalIndex() { return ops_.ChestLocalIndex(); }
    void CatFestChestLocalIndexIncrement() { ops_.ChestLocalIndexIncrement(); }
    void ResetCatFestChestLocalIndex() { ops_.ResetChestLocalIndex(); }
    void ClearCatFestData() { ops_.Clear(); }

private:
    ::GameEvents::Fest::FestSaveOps<::GameEvents::Fest::CatFestTraits> ops_;
};

} // namespace Ravi
