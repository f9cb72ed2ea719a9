/*
 * Reads and changes the lives fields of DataManager's GameData through a view that holds only a
 * reference, so a LivesSave must not outlive its manager.
 */
#include "common/lives/LivesSave.h"

#include "core/RaviDateTime.h"

namespace Ravi {

LivesSave DataManager::Lives() {
    return LivesSave(*this);
}

void LivesSave::SetHealthUsed() {
    owner_.GameData.healthUsed = true;
    owner_.Save();
}

void LivesSave::ResetHealthUsed() {
    owner_.GameData.healthUsed = false;
    owner_.Save();
}

DateTime LivesSave::LastRewardTime() {
    return owner_.DateOrNow(owner_.GameData.lastHealthRewardedDate, "lastHealthRewardedDate");
}

DateTime LivesSave::InfiniteLifeFinishTime() {
    return owner_.DateOrNow(owner_.GameData.infiniteHealthFinishDate, "infiniteHealthFinishDate");
}

TimeSpan LivesSave::InfiniteHealthDuration() {
    // Finishing at 12:30 and read at 12:10 gives 20 minutes; read at 12:40, minus 10.
    return InfiniteLifeFinishTime() - RaviDateTime::Now();
}

} // namespace Ravi
