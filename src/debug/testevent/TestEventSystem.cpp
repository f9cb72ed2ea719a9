/*
 * Ties the test event to its saved record, its component and its two JSON fields, then acts on it
 * in a single pass when the system awakes. That pass logs the status, places the icon and may
 * start the record; no work is done per frame.
 */
#include "debug/testevent/TestEventSystem.h"

#include "engine/Log.h"
#include "events/framework/GameEventKit.h"

#include <string>

namespace GameEvents::TestEvent {

const Ravi::IGameEventData& TestEvent::GetEventData(Ravi::DataManager& dataManager) const {
    // There is one data_ per event, bound again on each call, so a reference returned earlier
    // follows the manager passed last.
    data_.Bind(&dataManager.GameData.testEventData);
    return data_;
}

void TestEvent::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    // The component keeps a bare pointer, so the event must outlive it.
    world.GetPool<TestEventComponent>().Set(entity, {this});
}

void TestEvent::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    // An absent key leaves the member as it was.
    if (const auto it = document.find("test"); it != document.end())
        common::ReadJson(*it, test, path.Key("test"));
    if (const auto it = document.find("iconPrefab"); it != document.end())
        common::ReadJson(*it, iconPrefab, path.Key("iconPrefab"));
}

void TestEventSystem::OnAwake() {
    ecs::World& w = *world();
    events.ForEach([&](ecs::Entity, TestEventComponent& own, Ravi::GameEventStatusComponent& status) {
        if (!own.testEvent) return;
        // The test event is there to watch the framework: its status is told at every start.
        engine::Log::Info("TestEventSystem: " + own.testEvent->LogName() + " is " +
                          std::string(Ravi::kGameEventStatusNames[static_cast<int>(status.status)]));
        if (status.status == Ravi::GameEventStatus::Closed) return;
        Ravi::GameEventKit::PlaceIcon(w, own.testEvent->iconPrefab, *own.testEvent);
        // An event past Ready gets its icon but keeps its record. Without a data manager the
        // status stays Ready.
        if (status.status != Ravi::GameEventStatus::Ready || !dataManager) return;
        status.status = Ravi::GameEventStatus::Started;
        Ravi::GameEventKit::StartRecord(dataManager->GameData.testEventData);
        dataManager->Save();
    });
}

void RegisterTestEventTypes() {
#if defined(KNOT_DEBUG_TOOLS) && KNOT_DEBUG_TOOLS
    Ravi::RegisterGameEventKind("TestEvent", [] { return std::make_unique<TestEvent>(); });
#endif
}

} // namespace GameEvents::TestEvent
