#pragma once
#include "common/data/DataManager.h"
#include "core/DateTime.h"

namespace Ravi {

// The lives: whether the level in play took one, the refill clock and infinite lives.
class LivesSave {
public:
    explicit LivesSave(DataManager& owner) : owner_(owner) {}

    void SetHealthUsed();
    void ResetHealthUsed();
    // The two dates below are set to now (and saved) when empty or unreadable.
    DateTime LastRewardTime();
    DateTime InfiniteLifeFinishTime();
    // Negative once infinite lives are over.
    TimeSpan InfiniteHealthDuration();

private:
    DataManager& owner_;
};

} // namespace Ravi
