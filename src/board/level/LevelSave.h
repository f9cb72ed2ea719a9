#pragma once
#include "common/data/DataManager.h"

namespace Ravi {

// The level reached and whether the last level was given up.
class LevelSave {
public:
    explicit LevelSave(DataManager& owner) : owner_(owner) {}

    void LevelUp();
    void LastLevelGiveUp();
    void LastLevelGiveUpReset();

private:
    DataManager& owner_;
};

} // namespace Ravi
