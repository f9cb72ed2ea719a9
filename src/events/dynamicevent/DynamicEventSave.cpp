#include "events/dynamicevent/DynamicEventSave.h"

#include "common/data/DataEvents.h"
#include "common/data/SaveOps.h"
#include "events/framework/GameEventKit.h"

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

void DynamicEventSave::ClearDynamicEventData(bool sendAnalytics) {
    if (sendAnalytics)
        SaveOps::SendDefault(GameEvents::DynamicEvent::DynamicEventTimeEndedEvent{
            {}, SaveOps::AddClamped(owner_.GameData.dynamicEventData.lastUnlockedRewardIndex, 1)});
    owner_.GameData.dynamicEventData = {};
    owner_.Save();
}

} // namespace Ravi
