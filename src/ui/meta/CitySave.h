#pragma once
#include "common/data/DataManager.h"

namespace Ravi {

// The city meta: the buildable in progress, the city reached and its reward.
class CitySave {
public:
    explicit CitySave(DataManager& owner) : owner_(owner) {}

    void AddValueToCurrentBuildable(int amount);
    void AddMetaScrew(int amount);
    void SetMetaValueLeft(int amount);
    void IncreaseBuildableIndex();
    // Puts the current buildable back at index with spent screws in it (a restored save whose
    // index is past its city's buildables).
    void RestoreMetaBuildable(int index, int spent);
    void LevelUpCity();
    void SetMetaCityReward();
    // Also records the city whose reward this was as paid (metaData.cityRewardGivenIndex).
    void ResetMetaCityReward();

private:
    DataManager& owner_;
};

} // namespace Ravi
