#include "frame/groups/SceneGroups.h"

#include "frame/groups/GameGroups.h"
#include "frame/groups/SystemFactory.h"
#include "frame/groups/SystemGroupLists.h"

#include <stdexcept>
#include <string>

namespace frame {
namespace {

std::unique_ptr<ecs::SystemsGroup> Listed(ecs::World& world, std::span<const GroupEntry> entries) {
    auto group = world.CreateSystemsGroup();
    AddListed(*group, entries);
    return group;
}

void AddAll(ecs::World& world, KeyedGroups groups) {
    for (auto& [key, group] : groups)
        world.AddSystemsGroup(key, std::move(group));
}

} // namespace

KeyedGroups MakeHomeGroups(ecs::World& world) {
    KeyedGroups groups;
    for (const ListedGroup& listed : HomeGroupList())
        groups.emplace_back(listed.key, Listed(world, listed.entries));
    return groups;
}

KeyedGroups MakeGameGroups(ecs::World& world, GameModeType mode) {
    if (mode != GameModeType::Normal && mode != GameModeType::OneShot)
        throw std::out_of_range("game mode out of range: " + std::to_string(static_cast<int>(mode)));
    const bool normal = mode == GameModeType::Normal;
    using Entries = std::span<const GroupEntry>;
    const Entries key0Head = normal ? Entries(lists::kGameKey0Head) : Entries(lists::kOneShotKey0Head);
    const Entries key3Tail = normal ? Entries(lists::kGameKey3Tail) : Entries(lists::kOneShotKey3Tail);
    KeyedGroups groups;

    auto key0 = Listed(world, key0Head);
    MainGroup::AddMainSystems(*key0);
    groups.emplace_back(0, std::move(key0));

    auto key1 = world.CreateSystemsGroup();
    GameMechanicsGroup::AddGameSystemGroup(*key1);
    if (normal) AddListed(*key1, lists::kGameKey1Tail);
    groups.emplace_back(1, std::move(key1));

    if (normal) groups.emplace_back(2, EventGroup::GetEventSystemsGroup(world));

    auto key3 = GameUiGroup::GetUiSystemsGroup(world);
    AddListed(*key3, key3Tail);
    groups.emplace_back(3, std::move(key3));
    return groups;
}

void BuildHomeGroups(ecs::World& world) {
    AddAll(world, MakeHomeGroups(world));
}

void BuildGameGroups(ecs::World& world, GameModeType mode) {
    AddAll(world, MakeGameGroups(world, mode));
}

} // namespace frame
