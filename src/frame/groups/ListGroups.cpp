#include "frame/groups/ListGroups.h"

#include "frame/groups/SceneGroups.h"
#include "frame/groups/SystemFactory.h"

#include "engine/Log.h"

#include <ostream>
#include <string>

namespace frame {
bool ListGroups(std::ostream& out, std::string_view scene) {
    if (scene != "home" && scene != "game" && scene != "oneshot") {
        engine::Log::Error("list-groups: unknown scene '" + std::string(scene) + "' (home, game or oneshot)");
        return false;
    }
    auto world = ecs::World::Create("list-groups");
    const KeyedGroups groups = scene == "home"   ? MakeHomeGroups(*world)
                               : scene == "game" ? MakeGameGroups(*world, GameModeType::Normal)
                                                 : MakeGameGroups(*world, GameModeType::OneShot);
    for (const auto& [key, group] : groups) {
        const std::size_t n = group->systems().size();
        out << "key " << key << " (" << n << (n == 1 ? " system)\n" : " systems)\n");
        for (const auto& system : group->systems())
            out << "  " << SystemName(*system) << " (" << ecs::PhaseName(system->Phase()) << ")\n";
    }
    return true;
}

} // namespace frame
