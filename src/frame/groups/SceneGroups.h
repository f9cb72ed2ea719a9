#pragma once
#include "common/level/GameMode.h"
#include "ecs/framework/System.h"
#include "ecs/framework/World.h"

#include <memory>
#include <utility>
#include <vector>

// The keyed system groups of each scene, in ascending key order.
namespace frame {

using KeyedGroups = std::vector<std::pair<int, std::unique_ptr<ecs::SystemsGroup>>>;

// Home scene: keys 0, 1, 2.
KeyedGroups MakeHomeGroups(ecs::World& world);
// Game scene: keys 0, 1, 2, 3 in normal mode, 0, 1, 3 in one-shot mode. Throws
// std::out_of_range for any other mode value, before anything is built.
KeyedGroups MakeGameGroups(ecs::World& world, GameModeType mode);

// The same, added to the world's new keyed groups (they start at the next frame step).
void BuildHomeGroups(ecs::World& world);
void BuildGameGroups(ecs::World& world, GameModeType mode);

} // namespace frame
