/*
 * Changes the event's save record in place through owner_ and then writes the save, except in
 * StartEvent, whose caller does the saving. GrantStep moves the counters and the index first and
 * hands the reward lines over last, so that the save which follows holds both.
 */
#include "events/dynamicevent/DynamicEventSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "common/items/ItemsSave.h"
#include "events/framework/GameEventKit.h"

#include <algorithm>
#include <string>

namespace Ravi {

DynamicEventSave DataManager::DynamicEvent() {
    return DynamicEventSave(*this);
}

void DynamicEventSave::StartEvent() {
    SaveOps::SendDefault(GameEvents::DynamicEvent::DynamicEventJoinedEvent{});
    GameEventKit::StartRecord(owner_.GameData.dynamicEventData);
}

void DynamicEventSave::AddScrews(int amount) {
    auto& data = owner_.GameData.dynamicEventData;
    data.screwCount = SaveOps::AddClamped(data.screwCount, amount);
    data.newScrewCount = SaveOps::AddClamped(data.newScrewCount, amount);
    owner_.Save();
}

void DynamicEventSave::GotAllRewards() {
    owner_.GameData.dynamicEventData.gotAllRewards = true;
    owner_.Save();
}

void DynamicEventSave::GrantStep(const std::vector<PendingItem>& lines, int screwsBeyond, int stepCount) {
    auto& data = owner_.GameData.dynamicEventData;
    data.newScrewCount = std::max(0, screwsBeyond);
    SaveOps::Increment(data.lastUnlockedRewardIndex);
    // The index counts from zero: with stepCount 3, moving from 1 to 2 grants the last step and
    // sets the flag.
    if (data.lastUnlockedRewardIndex >= stepCount - 1) data.gotAllRewards = true;
    // One save holds the step and its lines as pending; the claim then grants them.
    const std::string id = owner_.Items().AddPending(lines);
    // An empty id leaves nothing to claim, so the step itself still has to be saved here.
    if (id.empty())
        owner_.Save();
    else
        owner_.Items().ClaimPending(id);
}

void DynamicEventSave::ClearDynamicEventData(bool sendAnalytics) {
    // Sent before the reset, because the index is gone afterwards; index 1 is reported as 2
    // granted steps.
    if (sendAnalytics)
        SaveOps::SendDefault(GameEvents::DynamicEvent::DynamicEventTimeEndedEvent{
            {}, SaveOps::AddClamped(owner_.GameData.dynamicEventData.lastUnlockedRewardIndex, 1)});
    owner_.GameData.dynamicEventData = {};
    owner_.Save();
}

} // namespace Ravi
