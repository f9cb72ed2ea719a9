/*
 * City progress, spending and rewards are changed directly in the owner's GameData, and each
 * change ends with a save, so a caller needs no save of its own. Counters that add go through
 * AddClamped, while the setters store their values as given.
 */
#include "ui/meta/CitySave.h"

#include "common/data/SaveOps.h"

namespace Ravi {

CitySave DataManager::City() {
    return CitySave(*this);
}

using SaveOps::AddClamped;

void CitySave::AddValueToCurrentBuildable(int amount) {
    auto& m = owner_.GameData.metaData;
    m.amountSpentForCurrentBuildable = AddClamped(m.amountSpentForCurrentBuildable, amount);
    m.totalSpentAmount = AddClamped(m.totalSpentAmount, amount);
    owner_.Save();
}

void CitySave::AddMetaScrew(int amount) {
    owner_.GameData.metaScrewAmount = AddClamped(owner_.GameData.metaScrewAmount, amount);
    owner_.Save();
}

void CitySave::SetMetaValueLeft(int amount) {
    owner_.GameData.metaData.amountLeftForCurrentBuildableFinish = amount;
    owner_.Save();
}

void CitySave::IncreaseBuildableIndex() {
    auto& m = owner_.GameData.metaData;
    m.currentBuildableIndex = AddClamped(m.currentBuildableIndex, 1);
    m.amountSpentForCurrentBuildable = 0;
    owner_.Save();
}

// Sets the position and its spending only; totalSpentAmount stays as it was.
void CitySave::RestoreMetaBuildable(int index, int spent) {
    auto& m = owner_.GameData.metaData;
    m.currentBuildableIndex = index;
    m.amountSpentForCurrentBuildable = spent;
    owner_.Save();
}

void CitySave::LevelUpCity() {
    auto& m = owner_.GameData.metaData;
    m.currentCityIndex = AddClamped(m.currentCityIndex, 1);
    m.currentBuildableIndex = 0;
    m.amountSpentForCurrentBuildable = 0;
    owner_.Save();
}

// Records the city that is current now, so calling it after LevelUpCity would name the next city
// instead.
void CitySave::SetMetaCityReward() {
    auto& m = owner_.GameData.metaData;
    m.cityRewardAvailable = true;
    m.cityRewardIndex = m.currentCityIndex;
    owner_.Save();
}

void CitySave::ResetMetaCityReward() {
    auto& m = owner_.GameData.metaData;
    // The given index changes only while a reward is waiting, so a repeated reset doesn't
    // overwrite it with -1.
    if (m.cityRewardAvailable) m.cityRewardGivenIndex = m.cityRewardIndex;
    m.cityRewardAvailable = false;
    m.cityRewardIndex = -1;
    owner_.Save();
}

} // namespace Ravi
