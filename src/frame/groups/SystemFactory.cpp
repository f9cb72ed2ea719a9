/*
 * Turns list entries into system objects, either a whole list into a group or one system by name.
 * Both ways end in Create(entry), which returns null for an entry with no factory, and AddListed
 * skips those nulls, so built systems keep list order without gaps.
 */
#include "frame/groups/SystemFactory.h"

#include "frame/groups/SystemGroupLists.h"

#include "ecs/framework/TypeId.h"
#include "engine/Log.h"

#include <typeinfo>

namespace frame {

std::unique_ptr<ecs::ISystem> SystemFactory::Create(const GroupEntry& entry) {
    if (!entry.make || (entry.debugToolsOnly && !kDebugToolsBuilt)) return nullptr;
    return entry.make();
}

const GroupEntry* SystemFactory::Find(std::string_view name) {
    const std::vector<ListedGroup>* scenes[] = {&HomeGroupList(), &GameGroupList(GameModeType::Normal),
                                                &GameGroupList(GameModeType::OneShot)};
    // Home is searched first, so for a name listed with different arguments the home one wins:
    // "AnalyticsSystem" gives the AnalitycsType.Home entry. The pointer stays valid because the
    // lists are function statics.
    for (const auto* groups : scenes)
        for (const ListedGroup& g : *groups)
            for (const GroupEntry& e : g.entries)
                if (e.name == name && e.make) return &e;
    return nullptr;
}

std::unique_ptr<ecs::ISystem> SystemFactory::Create(std::string_view name) {
    const GroupEntry* entry = Find(name);
    if (!entry) {
        engine::Log::Error("SystemFactory: no listed system " + std::string(name) + " is built");
        return nullptr;
    }
    return Create(*entry);
}

std::string SystemName(const ecs::ISystem& system) {
    // typeid on a reference to a polymorphic object gives its runtime class, not ISystem.
    std::string name = ecs::TypeName(typeid(system));
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void AddListed(ecs::SystemsGroup& group, std::span<const GroupEntry> entries) {
    for (const GroupEntry& e : entries)
        if (auto system = SystemFactory::Create(e)) group.AddSystem(std::move(system));
}

} // namespace frame
