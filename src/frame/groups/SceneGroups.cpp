#include "frame/groups/SceneGroups.h"

#include "frame/groups/SystemFactory.h"
#include "frame/groups/SystemGroupLists.h"

namespace frame {
namespace {

// The groups come straight from the listed groups, so what is built is what --list-groups shows.
KeyedGroups Make(ecs::World& world, const std::vector<ListedGroup>& listed) {
    KeyedGroups groups;
    for (const ListedGroup& g : listed) {
        auto group = world.CreateSystemsGroup();
        AddListed(*group, g.entries);
        groups.emplace_back(g.key, std::move(group));
    }
    return groups;
}

void AddAll(ecs::World& world, KeyedGroups groups) {
    for (auto& [key, group] : groups)
        world.AddSystemsGroup(key, std::move(group));
}

} // namespace

KeyedGroups MakeHomeGroups(ecs::World& world) {
    return Make(world, HomeGroupList());
}

KeyedGroups MakeGameGroups(ecs::World& world, GameModeType mode) {
    return Make(world, GameGroupList(mode)); // throws for an unknown mode, before anything is built
}

void BuildHomeGroups(ecs::World& world) {
    AddAll(world, MakeHomeGroups(world));
}

void BuildGameGroups(ecs::World& world, GameModeType mode) {
    AddAll(world, MakeGameGroups(world, mode));
}

} // namespace frame
