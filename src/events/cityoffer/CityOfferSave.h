#pragma once
#include "common/data/DataManager.h"

// The City Offer's operations on its save record.
namespace Ravi {

class CityOfferSave {
public:
    explicit CityOfferSave(DataManager& owner) : owner_(owner) {}

    // A new record that keeps the purchase counts, saved.
    void CityOfferDataClear();
    // Pads the counts with zeros up to offerCount (saved when it changed anything).
    void PadPurchasedList(int offerCount);
    void StartEvent();

private:
    DataManager& owner_;
};

} // namespace Ravi
