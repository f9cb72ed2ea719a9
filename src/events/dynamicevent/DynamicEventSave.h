#pragma once
#include "common/data/DataManager.h"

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
    // A fresh record, saved; with sendAnalytics DynamicEventTimeEndedEvent tells how many steps
    // were granted.
    void ClearDynamicEventData(bool sendAnalytics);

private:
    DataManager& owner_;
};

} // namespace Ravi
