#pragma once
#include "common/data/DataManager.h"

#include <string>

// The spin wheel's operations on its save record.
namespace Ravi {

class SpinSave {
public:
    explicit SpinSave(DataManager& owner) : owner_(owner) {}

    void SpinCountIncrement();
    // A watched video's spin: the count and the drawn sector's reward (recorded as pending, the
    // id the reward popup claims) in one save, so a kill before the wheel stops loses nothing
    // and pays nothing twice. The id is empty when the reward pays nothing.
    std::string RecordSpin(const PendingItem& reward);
    // The automatic opening of this run has happened (saved).
    void SetPopupOpened();
    // A new record, saved.
    void SpinDataClear();

private:
    DataManager& owner_;
};

} // namespace Ravi
