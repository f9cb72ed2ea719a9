#pragma once
#include "common/rewards/RewardParticleComponents.h"
#include "ecs/ravi/EntityProvider.h"

namespace Reward {

// On a burst template's root: {"type": "RewardParticleProvider", "itemType": "Coin", "particleEmitter":
// {"ref": id}, "imageTransform": {"ref": id}} (the emitter's object is the one put at the reward's place).
class RewardParticleProvider final : public Ravi::Ecs::Provider<RewardParticleComponent> {
public:
    using Provider::Provider;
};

// On a counter that receives bursts: "itemType", "animateText", "text", and the
// per-receive trigger, particles and last-particle effect as RewardParticleReceiverComponent has.
class RewardParticleReceiverProvider final : public Ravi::Ecs::Provider<RewardParticleReceiverComponent> {
public:
    using Provider::Provider;
};

// Scene-file names of the two providers.
void RegisterRewardParticleTypes();

} // namespace Reward
