#pragma once
#include "common/launch/LaunchOptions.h"
#include "ecs/framework/Entity.h"
#include "ecs/framework/World.h"
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <vector>

// What the autoplay bot reads of the board to choose its next tap. Everything here only looks:
// no component is added, set or removed.
namespace debug {

// Whether something on a higher object layer lies over the screw, so the game would refuse it.
using CoverTest = std::function<bool(ecs::World&, ecs::Entity screw)>;

// The game's own cover rule through the 2D physics: any collider on a higher object layer than
// the screw's object overlapping the circle of the given radius around the screw.
bool PhysicsCovered(ecs::World& world, ecs::Entity screw, float radius);

struct Choice {
    ecs::Entity screw;
    engine::Vec3 position; // world position, where the tap goes
};

// The screw to tap next among the uncovered board screws not in skip: Best takes one that fits a
// free slot of an active box (colour and head shape), else one the next box takes, else the
// one whose kind a later box needs soonest (Plan chooses as Best); Worst reverses the first two
// preferences. Ties go to the higher object layer (it may uncover others), then to the first in
// board order. Nothing when no screw may be tapped.
std::optional<Choice> ChooseScrew(ecs::World& world, common::AutoplayStrategy strategy,
                                  const CoverTest& covered, const std::vector<ecs::Entity>& skip = {});

// The screw as the next tap when it is still on the board, not moving and uncovered; nothing
// otherwise.
std::optional<Choice> TapTarget(ecs::World& world, ecs::Entity screw, const CoverTest& covered);

// No screw turns, flies or holds a reservation and no box slides: the board waits for a tap.
bool BoardSettled(ecs::World& world);

// The level is on the board and some box takes screws.
bool BoardReady(ecs::World& world);

} // namespace debug
