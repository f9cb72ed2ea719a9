#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/framework/World.h"

#include <optional>
#include <string>
#include <vector>

class Setting;

namespace debug {

struct PlannedTap {
    ecs::Entity screw;
    std::string id; // the screw's id in the level file, which names its object
};

// A winning tap sequence for the level on the board: the level record's scene names the level
// file, the level checker's solver plays it through and each tapped id is matched to the board
// screw of that name. Nothing, with a log line saying why, when the file is missing or refused,
// the solver finds no win, or a planned screw is not on the board.
std::optional<std::vector<PlannedTap>> PlanLevel(ecs::World& world, const Setting& setting);

} // namespace debug
