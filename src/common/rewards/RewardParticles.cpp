/*
 * Works out how many pictures a reward flies and queues the burst as an entity. The request and
 * its text blocker share that entity, so HasItemType reports the kind for as long as the blocker
 * stays on it.
 */
#include "common/rewards/RewardParticles.h"

#include <algorithm>

namespace Reward::RewardParticleAmount {
namespace {
constexpr int kMaxParticles = 20;

int Capped(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxParticles));
}
} // namespace

std::int64_t Remap(std::int64_t value, std::int64_t fromMin, std::int64_t fromMax, std::int64_t toMin,
                   std::int64_t toMax) {
    if (fromMax == fromMin) return toMin;
    // Multiplying before dividing keeps the fraction: 1000 coins give 10 + 10 * 990 / 4990 = 11,
    // where dividing first would give 10.
    return toMin + (toMax - toMin) * (value - fromMin) / (fromMax - fromMin);
}

int Get(int rawAmount, Ravi::ItemType type) {
    if (type == Ravi::ItemType::InfiniteHealth) return 1;
    // Remap does not stop at its source range: 10000 coins come out as 30, and Capped brings them
    // to 20.
    if (type == Ravi::ItemType::Coin && rawAmount > 9) return Capped(Remap(rawAmount, 10, 5000, 10, 20));
    return Capped(rawAmount);
}

int GetScrew(int rawAmount) {
    // 35 screws give 10 + 10 * 25 / 50 = 15.
    return rawAmount > 9 ? Capped(Remap(rawAmount, 10, 60, 10, 20)) : Capped(rawAmount);
}

} // namespace Reward::RewardParticleAmount

namespace Ravi::GameExtensions {

ecs::Entity CreateRewardParticle(ecs::World& world, int particleAmount, int rewardAmount,
                                 engine::Vec3 position, ItemType type, Reward::ParticleType particleType) {
    const ecs::Entity e = world.CreateEntity();
    world.GetPool<Reward::SpawnRewardParticleComponent>().Set(
        e, Reward::SpawnRewardParticleComponent{type, particleType, particleAmount, rewardAmount, position});
    world.GetPool<Reward::ItemTextBlockerComponent>().Set(e, Reward::ItemTextBlockerComponent{type});
    return e;
}

bool HasItemType(Ecs::Query<Reward::ItemTextBlockerComponent>& blockers, ItemType type) {
    bool found = false;
    blockers.ForEach(
        [&](ecs::Entity, Reward::ItemTextBlockerComponent& b) { found = found || b.type == type; });
    return found;
}

} // namespace Ravi::GameExtensions
