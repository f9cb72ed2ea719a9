#pragma once
#include "common/data/DataManager.h"

// The Chose-One offer's operations on its save record.
namespace Ravi {

class ChoseOneOfferSave {
public:
    explicit ChoseOneOfferSave(DataManager& owner) : owner_(owner) {}

    // A new record that keeps isPurchased, saved.
    void ChoseOneOfferDataClear();
    void StartEvent();

private:
    DataManager& owner_;
};

} // namespace Ravi
