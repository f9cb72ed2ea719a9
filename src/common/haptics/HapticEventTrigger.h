#pragma once
#include "common/haptics/Haptics.h"
#include "ecs/framework/World.h"

namespace common {

// Haptic requests of scene objects (buttons, animation events), each on a new entity. The
// world-less forms use the default world, the current scene's.
class HapticEventTrigger {
public:
    // Repeats closer than 0.1 s are dropped.
    static void Generic(HapticPreset type);
    static void Medium();

    static ecs::Entity Generic(ecs::World& world, HapticPreset type);
    static ecs::Entity Medium(ecs::World& world);
};

} // namespace common
