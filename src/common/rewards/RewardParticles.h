#pragma once
#include "common/rewards/RewardParticleComponents.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/Query.h"

#include <cstdint>

namespace Reward {

// The most pictures one burst makes, whatever it is asked for (the amount it is worth is
// credited whole): a reward from remote prices or the save may be any number.
inline constexpr int kMaxParticlesPerBurst = 200;

// How many pictures fly for a reward: at most 20, never fewer than 0, and 64-bit on the way so
// no amount can overflow.
namespace RewardParticleAmount {
// toMin + (toMax - toMin) * (value - fromMin) / (fromMax - fromMin), in whole numbers; toMin
// for an empty source range.
std::int64_t Remap(std::int64_t value, std::int64_t fromMin, std::int64_t fromMax, std::int64_t toMin,
                   std::int64_t toMax);
// One for infinite lives; coins above 9 remapped from 10..5000 to 10..20; otherwise the amount.
int Get(int rawAmount, Ravi::ItemType type);
// Meta screws above 9 remapped from 10..60 to 10..20.
int GetScrew(int rawAmount);
} // namespace RewardParticleAmount

} // namespace Reward

namespace Ravi::GameExtensions {

// A burst request of particleAmount pictures worth rewardAmount of the kind, from position (world
// units: canvas pixels for interface objects), which also holds the kind's counter texts.
ecs::Entity CreateRewardParticle(ecs::World& world, int particleAmount, int rewardAmount,
                                 engine::Vec3 position, ItemType type, Reward::ParticleType particleType);
// Whether a burst of the kind is on its way.
bool HasItemType(Ecs::Query<Reward::ItemTextBlockerComponent>& blockers, ItemType type);

} // namespace Ravi::GameExtensions
