/*
 * Queues sounds as new entities holding a trigger; the pitched form reuses the plain one.
 */
#include "common/audio/AudioRequests.h"

namespace common {

ecs::Entity RequestAudio(ecs::World& world, AudioType type) {
    const ecs::Entity e = world.CreateEntity();
    world.GetPool<AudioTriggerComponent>().Set(e, {type});
    return e;
}

ecs::Entity RequestPitchedAudio(ecs::World& world, AudioType type) {
    const ecs::Entity e = RequestAudio(world, type);
    // The trigger is already set, so this marker joins a complete request.
    world.GetPool<IncreasePitchComponent>().Add(e);
    return e;
}

} // namespace common
