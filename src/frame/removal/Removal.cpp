/*
 * Counts down timers held in components, and on expiry removes the whole entity or just the timer.
 */
#include "frame/removal/Removal.h"

namespace Game::ManagerSystem {

// With time 0.5 and frames of 0.2 the entity goes on the third update.
void DestroySystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    _destroyQuery.ForEach([&](ecs::Entity e, DestroyComponent& destroy) {
        destroy.time -= deltaTime;
        if (destroy.time <= 0) w.RemoveEntity(e);
    });
}

// Only the component is removed; the entity lives on without it.
void DelaySystem::OnUpdate(float deltaTime) {
    auto& delays = world()->GetPool<DelayComponent>();
    _delayQuery.ForEach([&](ecs::Entity e, DelayComponent& delay) {
        delay.time -= deltaTime;
        if (delay.time <= 0) delays.Remove(e);
    });
}

} // namespace Game::ManagerSystem
