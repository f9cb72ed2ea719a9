/*
 * Changes the wheel's save record through DataManager, writing the save after each change.
 */
#include "events/spin/SpinSave.h"

#include "common/data/SaveOps.h"
#include "common/items/ItemsSave.h"

namespace Ravi {

SpinSave DataManager::Spin() {
    return SpinSave(*this);
}

void SpinSave::SpinCountIncrement() {
    SaveOps::Increment(owner_.GameData.spinEventData.spinCount);
    owner_.Save();
}

std::string SpinSave::RecordSpin(const PendingItem& reward) {
    // Raised before AddPending, so that the save recording the reward also carries the new count.
    SaveOps::Increment(owner_.GameData.spinEventData.spinCount);
    std::string id = owner_.Items().AddPending({reward});
    // Nothing was recorded as pending, so the count still needs its own save.
    if (id.empty()) owner_.Save();
    return id;
}

void SpinSave::SetPopupOpened() {
    owner_.GameData.spinEventData.popupOpened = true;
    owner_.Save();
}

void SpinSave::SpinDataClear() {
    owner_.GameData.spinEventData = {};
    owner_.Save();
}

} // namespace Ravi
