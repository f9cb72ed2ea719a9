#pragma once
#include "ecs/framework/Entity.h"
#include "engine/Object.h"

namespace engine {
class Transform;
} // namespace engine

// Slot reservation and occupation: the slot a selected screw was given, and where a screw sits.
namespace board {

struct NewSlotFoundComponent {
    ecs::Entity newSlotEntity{};
    engine::Handle<engine::Transform> newSlotTransform;
    bool generic = false; // a holding slot
};

struct SlotOccupiedComponent {};

struct SlotReadyComponent {};

struct GoToSlotComponent {
    ecs::Entity targetSlotEntity{};
    engine::Handle<engine::Transform> targetSlotTransform;
    bool targetSlotGeneric = false;
};

struct PlacedOnColorSlotComponent {
    ecs::Entity occupiedSlot{};
};

struct PlacedOnGemericSlotComponent {
    ecs::Entity occupiedSlotEntity{};
};

} // namespace board
