#pragma once
#include "common/data/DataManager.h"

namespace Ravi {

// The level-end coins that the home screen still has to fly to the counter.
class LevelEndSave {
public:
    explicit LevelEndSave(DataManager& owner) : owner_(owner) {}

    void SetWaitingCoinRewardParticle(int amount);

private:
    DataManager& owner_;
};

} // namespace Ravi
