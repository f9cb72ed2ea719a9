#pragma once
#include "common/items/ItemType.h"
#include "common/rewards/RewardTypes.h"
#include "ecs/framework/Entity.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiParticleBurst.h"

#include <string>

// Bursts of small pictures that fly a reward to the on-screen counter of its item kind, and the
// counters that receive them.
namespace Reward {

// A burst request (GameExtensions::CreateRewardParticle).
struct SpawnRewardParticleComponent {
    Ravi::ItemType type = Ravi::ItemType::Coin;
    ParticleType particleType = ParticleType::Normal;
    int particleAmount = 0;
    int rewardAmount = 0;
    engine::Vec3 position{};
};

// Beside a request until its burst's last particle has arrived: the counter texts of the kind
// hold still meanwhile (GameExtensions::HasItemType).
struct ItemTextBlockerComponent {
    Ravi::ItemType type = Ravi::ItemType::Coin;
};

// A spawned burst; RewardParticleProvider puts it on a burst template's root.
struct RewardParticleComponent {
    Ravi::ItemType type = Ravi::ItemType::Coin;
    engine::Handle<engine::UiParticleBurst> particleEmitter;
    engine::Handle<engine::RectTransform> imageTransform;
    int particleCount = 0;
    float rewardAmountPerParticle = 0;
    int totalRewardAmount = 0;
};

struct ParticleTargetFoundComponent {
    ecs::Entity targetEntity;
    bool hasTarget = false;
    engine::Handle<engine::RectTransform> targetTransform;
};
struct ParticleTargetAppliedComponent {
    engine::Handle<engine::RectTransform> targetTransform;
};
struct ParticlePlayingComponent {};

// A counter that receives bursts of its kind; RewardParticleReceiverProvider. The per-receive
// state is entered by the animator trigger of the same name.
struct RewardParticleReceiverComponent {
    Ravi::ItemType type = Ravi::ItemType::Coin;
    bool animateText = false;
    engine::Handle<engine::Text> text;
    bool playPerReceiveAnimation = false;
    std::string perReceiveStateName;
    int receiveStateId = 0; // a hash of perReceiveStateName, taken when the provider wakes
    engine::Handle<engine::Animator> animator;
    bool playPerReceiveParticle = false;
    common::JsonTemplateRef perReceiveParticle;
    bool playLastReceivedParticle = false;
    common::JsonTemplateRef lastReceiveParticle;
};

// On a receiver while bursts fly to it: the amount shown, what arrived and is not shown yet, how
// many bursts are still in flight, and how much of the reward they still carry (so that a burst
// joining the flight can make the count end on the item's amount).
struct ParticleReceivingComponent {
    int initAmount = 0;
    float thisFrameReceivingAmount = 0;
    int health = 0;
    float inFlight = 0;
};

struct LastParticleReceivedComponent {}; // a burst's last particle reached this receiver

// Coins bought in the store (already granted), to be shown as a burst.
struct CoinPurchasedComponent {
    int amount = 0;
};

} // namespace Reward
