#pragma once
#include "common/data/DataManager.h"
#include "common/rewards/RewardParticleComponents.h"
#include "common/rewards/RewardTypes.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "ui/menus/MenuComponents.h"
#include "ui/rewardparticle/RewardParticleProviders.h"

// Bursts of pictures that fly a reward to the on-screen counter of its kind, which counts up as
// they land. The grant itself has happened already; the particles only show it.
namespace ui {

using ReceiverQuery =
    Ravi::Ecs::Query<Reward::RewardParticleReceiverComponent, Ravi::Ecs::ViewRef<engine::RectTransform>>;

// Each new burst takes the last receiver of its kind as its target (or none).
class RewardParticleTargetFindSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Reward::RewardParticleComponent> bursts{this};
    ReceiverQuery receivers{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Makes each requested burst from its kind's template at the request's place. A request without
// particles, or whose kind or template does not exist (logged), ends at once and releases the
// counters of its kind.
class RewardParticleSpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Reward::RewardHolder> rewardHolder{this};
    Ravi::Ecs::Query<Reward::SpawnRewardParticleComponent> requests{this};
    void OnUpdate(float deltaTime) override;
};

// Points each burst at its target and hooks its landings to the receiver's count.
class RewardParticleTargetApplySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Reward::RewardParticleComponent, Reward::ParticleTargetFoundComponent> found{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Starts each wired burst.
class RewardParticlePlaySystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Reward::RewardParticleComponent, Reward::ParticleTargetAppliedComponent> wired{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Counts each receiver up by what has landed, and shows the exact amount once nothing flies to it.
class RewardParticleTargetUpdateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Ravi::DataManager> dataManager{this};
    Ravi::Ecs::Query<Reward::RewardParticleReceiverComponent, Reward::ParticleReceivingComponent,
                     Ravi::Ecs::ViewRef<engine::RectTransform>>
        receiving{this};
    Ravi::Ecs::Query<Reward::RewardParticleReceiverComponent, Reward::LastParticleReceivedComponent,
                     Ravi::Ecs::ViewRef<engine::RectTransform>>
        finished{this};
    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Coins bought in the store fly from where the player tapped last.
class RewardParticleTriggerSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Reward::CoinPurchasedComponent> purchases{this};
    Ravi::Ecs::Query<LastClickedUiElement> lastClicked{this};
    void OnUpdate(float deltaTime) override;
};

} // namespace ui
