#include "frame/groups/GameGroups.h"

#include "frame/groups/SystemFactory.h"
#include "frame/groups/SystemGroupLists.h"

namespace frame {

// Each builder adds its list of SystemGroupLists.h; the scene builders put them in their keys.
ecs::SystemsGroup& MainGroup::AddMainSystems(ecs::SystemsGroup& group) {
    AddListed(group, lists::kMainSystems);
    return group;
}

ecs::SystemsGroup& GameMechanicsGroup::AddGameSystemGroup(ecs::SystemsGroup& group) {
    AddListed(group, lists::kMechanicsSystems);
    return group;
}

std::unique_ptr<ecs::SystemsGroup> EventGroup::GetEventSystemsGroup(ecs::World& world) {
    auto group = world.CreateSystemsGroup();
    AddListed(*group, lists::kEventSystems);
    return group;
}

std::unique_ptr<ecs::SystemsGroup> GameUiGroup::GetUiSystemsGroup(ecs::World& world) {
    auto group = world.CreateSystemsGroup();
    AddListed(*group, lists::kUiSystems);
    return group;
}

} // namespace frame
