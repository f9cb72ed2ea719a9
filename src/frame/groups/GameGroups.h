#pragma once
#include "ecs/framework/System.h"
#include "ecs/framework/World.h"

#include <memory>

// The game scene's shared groups, used by both game modes.
namespace frame {

struct MainGroup {
    // Appends the base systems (input, haptics, timed removal, ads, screen limits) to group.
    static ecs::SystemsGroup& AddMainSystems(ecs::SystemsGroup& group);
};

struct GameMechanicsGroup {
    // Appends the puzzle and level systems to group.
    static ecs::SystemsGroup& AddGameSystemGroup(ecs::SystemsGroup& group);
};

struct EventGroup {
    // A new group of the in-level live-event systems (normal mode only).
    static std::unique_ptr<ecs::SystemsGroup> GetEventSystemsGroup(ecs::World& world);
};

struct GameUiGroup {
    // A new group of the game scene's interface systems.
    static std::unique_ptr<ecs::SystemsGroup> GetUiSystemsGroup(ecs::World& world);
};

} // namespace frame
