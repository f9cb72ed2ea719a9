#include "common/removal/Removal.h"

namespace Game::ManagerSystem {
namespace {
// Counting a float down by frame times leaves rounding crumbs (0.4 - 4 x 0.1 stays above 0), which
// would cost a whole extra frame; anything left under 10 microseconds counts as run out.
constexpr float kRunOut = 1e-5f;
} // namespace

void DestroySystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    destroyQuery.ForEach([&](ecs::Entity e, DestroyComponent& destroy) {
        destroy.time -= deltaTime;
        if (destroy.time <= kRunOut) w.RemoveEntity(e);
    });
}

void DelaySystem::OnUpdate(float deltaTime) {
    auto& delays = world()->GetPool<DelayComponent>();
    delayQuery.ForEach([&](ecs::Entity e, DelayComponent& delay) {
        delay.time -= deltaTime;
        if (delay.time <= kRunOut) delays.Remove(e);
    });
}

} // namespace Game::ManagerSystem
