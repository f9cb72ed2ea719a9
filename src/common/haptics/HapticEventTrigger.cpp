/*
 * Turns each haptic call into a new entity carrying a HapticComponent; nothing is played here. The
 * forms without a world resolve the default one, then take the same path, or drop the request.
 */
#include "common/haptics/HapticEventTrigger.h"

#include "common/haptics/HapticSystem.h"
#include "engine/Log.h"

namespace common {
namespace {

ecs::Entity Request(ecs::World& world, HapticPreset type, float intervalTime) {
    const ecs::Entity e = world.CreateEntity();
    world.GetPool<Game::ManagerSystem::HapticComponent>().Set(e, {type, intervalTime});
    return e;
}

// A trigger fired while no scene world exists (between scenes) has nowhere to go.
ecs::World* DefaultWorld() {
    ecs::World* world = ecs::World::Default();
    // A non-null pointer is not enough: a default world already disposed counts as none.
    if (world && !world->disposed()) return world;
    engine::Log::Warning("HapticEventTrigger: no default world; haptic request dropped");
    return nullptr;
}

} // namespace

ecs::Entity HapticEventTrigger::Generic(ecs::World& world, HapticPreset type) {
    return Request(world, type, 0.1f);
}

ecs::Entity HapticEventTrigger::Medium(ecs::World& world) {
    // Passes an interval of 0, where Generic asks for 0.1.
    return Request(world, HapticPreset::MediumImpact, 0);
}

void HapticEventTrigger::Generic(HapticPreset type) {
    if (ecs::World* world = DefaultWorld()) Generic(*world, type);
}

void HapticEventTrigger::Medium() {
    if (ecs::World* world = DefaultWorld()) Medium(*world);
}

} // namespace common
