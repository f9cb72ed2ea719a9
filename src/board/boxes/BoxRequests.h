#pragma once
#include "common/items/ItemType.h"
#include "common/level/LevelEvents.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EventHub.h"

// What the boxes and holding slots say to the rest of the game.
namespace board {

// A power-up took effect on the board; the power-up stock takes one unit for it.
struct PowerUpUsedComponent {
    Ravi::ItemType type = Ravi::ItemType::BonusSlot;
};

// The extra box was asked for on a level without a box list.
struct NullSlotModuleEvent : Ravi::Ecs::IEvent {};

// A level reports one result. These send the event and mark the level finished at once, so a
// second trigger later in the same frame (or in any later frame before a continue) is dropped.
// False when the level has already finished or there is no level entity.
bool SendLevelSuccess(ecs::World& world);
bool SendLevelFail(ecs::World& world, Game::ManagerSystem::FailType type);

} // namespace board
