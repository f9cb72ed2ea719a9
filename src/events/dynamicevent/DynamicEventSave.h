#pragma once
#include "common/data/DataManager.h"
#include "common/save/Data.h"

#include <vector>

// The Dynamic Event's operations on its save record: joining, screws collected by won levels,
// a step granted, the end of the road and the clear.
namespace Ravi {

class DynamicEventSave {
public:
    explicit DynamicEventSave(DataManager& owner) : owner_(owner) {}

    // Joined now on the game clock; sends DynamicEventJoinedEvent (does not save).
    void StartEvent();
    // A won level's screws, on both counters. Saved.
    void AddScrews(int amount);
    // Every step granted. Saved.
    void GotAllRewards();
    // The next step granted: its lines are paid, the step counted, the screws beyond it kept as
    // new, and gotAllRewards set after the last of stepCount steps, all reaching the device
    // together (a kill pays the step at the next start, and never twice).
    void GrantStep(const std::vector<PendingItem>& lines, int screwsBeyond, int stepCount);
    // A fresh record, saved; with sendAnalytics DynamicEventTimeEndedEvent tells how many steps
    // were granted.
    void ClearDynamicEventData(bool sendAnalytics);

private:
    DataManager& owner_;
};

} // namespace Ravi
