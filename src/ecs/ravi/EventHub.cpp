/*
 * Carries events from the frame that sends them to the next one, with one hub per world. Sends
 * fill the waiting lists, and EventCleanupSystem swaps them with the readable lists.
 * EventSystemPlugin creates the hub with the world and erases it on deinitialisation. Slot numbers
 * are shared by all hubs.
 */
#include "ecs/ravi/EventHub.h"

#include "engine/Log.h"

#include <stdexcept>
#include <string>

namespace Ravi::Ecs {

int EventHub::Take(const std::type_info& type) {
    static int counter = 0;
    // Slots run from 0 to 255, so the 257th type throws and leaves the counter unchanged.
    if (counter >= MaxNumberOfEvents)
        throw std::length_error("event type " + ecs::TypeName(type) + " needs slot " +
                                std::to_string(counter) + " but the event hub has only " +
                                std::to_string(MaxNumberOfEvents));
    return counter++;
}

void EventHub::DispatchEvents() {
    for (int i = 0; i < MaxNumberOfEvents; ++i) {
        if (!events_[i]) continue;
        // Clearing first hands the waiting side an empty list that keeps its capacity. An event
        // sent in frame 5 is readable in frame 6 and dropped at that frame's dispatch.
        events_[i]->Clear();
        std::swap(events_[i], waiting_[i]);
    }
}

std::unordered_map<ecs::World*, std::unique_ptr<EventHub>>& EventHubWorldMapping::Map() {
    static std::unordered_map<ecs::World*, std::unique_ptr<EventHub>> map;
    return map;
}

void EventHubWorldMapping::AddWorld(ecs::World& world) {
    auto& map = Map();
    if (map.count(&world)) {
        engine::Log::Error(world.name() + " already have eventhub");
        return;
    }
    map.emplace(&world, std::make_unique<EventHub>());
}

void EventHubWorldMapping::RemoveWorld(ecs::World& world) {
    // Hubs are keyed by address, so a leftover entry could be mistaken for that of a later world.
    Map().erase(&world);
}

EventHub& EventHubWorldMapping::GetEventHub(ecs::World& world) {
    auto it = Map().find(&world);
    if (it == Map().end()) throw std::out_of_range("world \"" + world.name() + "\" has no event hub");
    return *it->second;
}

void EventHubWorldMapping::ClearWorldMapping() {
    Map().clear();
}

void EventCleanupSystem::OnUpdate(float) {
    EventHubWorldMapping::GetEventHub(*world()).DispatchEvents();
}

void EventSystemPlugin::AddPlugin() {
    ecs::World::AddWorldPlugin(std::make_shared<EventSystemPlugin>());
}

void EventSystemPlugin::Initialize(ecs::World& world) {
    EventHubWorldMapping::AddWorld(world);
    auto group = world.CreateSystemsGroup();
    group->Add<EventCleanupSystem>();
    world.AddPluginSystemsGroup(std::move(group));
}

void EventSystemPlugin::Deinitialize(ecs::World& world) {
    EventHubWorldMapping::RemoveWorld(world);
}

} // namespace Ravi::Ecs
