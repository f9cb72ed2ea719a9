/*
 * Takes a reward from request to finished count. The spawn system turns a request into a burst
 * entity; the next systems find its receiver, wire the emitter's callbacks and start it, each step
 * adding the component the next one queries for. Landings then reach the update system through
 * ParticleReceivingComponent on the receiver, which bursts flying to the same counter share. The
 * request entity lives until its burst has fully arrived or could not be made.
 */
#include "ui/rewardparticle/RewardParticleSystems.h"

#include "common/audio/AudioRequests.h"
#include "common/haptics/HapticSystem.h"
#include "common/items/ItemsSave.h"
#include "common/removal/Removal.h"
#include "common/rewards/RewardParticles.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ui {

using namespace Reward;
using Game::ManagerSystem::DestroyComponent;

namespace {

void EndNow(ecs::World& world, ecs::Entity e) {
    world.GetPool<DestroyComponent>().Set(e, {0});
}

// What lands on a receiver: a light haptic and a rising sound per particle.
void Landed(ecs::World& world) {
    world.GetPool<Game::ManagerSystem::HapticComponent>().Set(
        world.CreateEntity(), Game::ManagerSystem::HapticComponent{common::HapticPreset::LightImpact, 0.1f});
    common::RequestPitchedAudio(world, common::AudioType::ParticleFinished);
}

// Writes the text only when the digits differ, so an unchanged counter is left alone from one
// update to the next. The buffer is large enough for a 32-bit int: -2147483648 takes 11
// characters.
void ShowNumber(engine::Text* text, int value) {
    if (!text) return;
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    const std::string_view shown(digits, static_cast<std::size_t>(end - digits));
    if (ec == std::errc() && text->text != shown) text->text.assign(shown);
}

// A missing template or a receiver transform that is gone spawns nothing.
void Spawn(const common::JsonTemplateRef& particle, const engine::Handle<engine::RectTransform>& under) {
    if (particle && under) particle->Instantiate(under.Get());
}

} // namespace

// ---- RewardParticleTargetFindSystem ----

void RewardParticleTargetFindSystem::OnAwake() {
    // A burst gets its target once; a receiver that appears later is not considered for it.
    bursts.Without<ParticleTargetFoundComponent>();
}

void RewardParticleTargetFindSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& found = w.GetPool<ParticleTargetFoundComponent>();
    bursts.ForEach([&](ecs::Entity burst, RewardParticleComponent& particle) {
        ParticleTargetFoundComponent target;
        receivers.ForEach([&](ecs::Entity receiver, RewardParticleReceiverComponent& r,
                              Ravi::Ecs::ViewRef<engine::RectTransform>& rect) {
            if (r.type == particle.type) target = {receiver, true, rect.Value};
        });
        // Set even without a match, so the burst goes on to be wired and played with no target
        // instead of waiting here.
        found.Set(burst, target);
    });
}

// ---- RewardParticleSpawnSystem ----

void RewardParticleSpawnSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& spawn = w.GetPool<SpawnRewardParticleComponent>();
    requests.ForEach([&](ecs::Entity request, SpawnRewardParticleComponent& r) {
        // Copied first, because the reference r points at the component that the next line
        // removes.
        const SpawnRewardParticleComponent asked = r;
        // Removed before any check, so a request that fails is not tried again in the next update.
        // The request entity itself stays until EndNow.
        spawn.Remove(request);
        if (asked.particleAmount <= 0) {
            EndNow(w, request); // nothing to fly: the counters need not wait
            return;
        }
        const RewardSO* reward = rewardHolder ? rewardHolder->Get(asked.type) : nullptr;
        const common::JsonTemplateRef prefab =
            reward ? reward->GetParticleProvider(asked.particleType) : nullptr;
        engine::GameObject* root = prefab ? prefab->Instantiate() : nullptr;
        RewardParticleProvider* provider =
            root ? root->GetComponentInChildren<RewardParticleProvider>(true) : nullptr;
        const ecs::Entity burst = provider ? provider->entity() : ecs::Entity{};
        // Covers a missing reward, template, provider or component alike. The object made so far
        // is destroyed, and the request is ended so that nothing waits for a burst that will not
        // come.
        if (!burst || !w.GetPool<RewardParticleComponent>().Has(burst)) {
            engine::Log::Error("RewardParticleSpawnSystem: no " +
                               std::string(reward ? "particle template" : "reward asset") + " for " +
                               std::string(Ravi::ItemTypeName(asked.type)) + "; the reward flies nothing");
            if (root) engine::GameObject::Destroy(root);
            EndNow(w, request);
            return;
        }
        // The amount comes from remote prices or the save: the burst shows at most the cap, and
        // its particles share the whole amount.
        const int count = std::min(asked.particleAmount, Reward::kMaxParticlesPerBurst);
        RewardParticleComponent& particle = w.GetPool<RewardParticleComponent>().Get(burst);
        // Replaces the kind written in the template, since the target search matches receivers by
        // this field.
        particle.type = asked.type;
        particle.particleCount = count;
        // Kept as a float so that the shares add up to the whole: 100 coins on 8 particles give
        // 12.5 each, and the update system carries the halves over.
        particle.rewardAmountPerParticle = static_cast<float>(asked.rewardAmount) / static_cast<float>(count);
        particle.totalRewardAmount = asked.rewardAmount;
        if (engine::RectTransform* image = particle.imageTransform.Get()) image->SetPosition(asked.position);
        engine::UiParticleBurst* emitter = particle.particleEmitter.Get();
        if (!emitter) {
            engine::Log::Error("RewardParticleSpawnSystem: the particle template of " +
                               std::string(Ravi::ItemTypeName(asked.type)) +
                               " has no emitter; it flies nothing");
            EndNow(w, request);
            return;
        }
        emitter->count = count;
        ecs::World* live = &w;
        // The callback may run after the world or the request is gone, so it keeps the world
        // pointer and the entity id and checks both, the world first.
        emitter->onAllArrived.AddListener([live, request] {
            if (ecs::World::IsLive(live) && live->IsAlive(request)) EndNow(*live, request);
        });
    });
}

// ---- RewardParticleTargetApplySystem ----

void RewardParticleTargetApplySystem::OnAwake() {
    found.Without<ParticleTargetAppliedComponent>();
}

void RewardParticleTargetApplySystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& receiving = w.GetPool<ParticleReceivingComponent>();
    found.ForEach([&](ecs::Entity burst, RewardParticleComponent& particle,
                      ParticleTargetFoundComponent& target) {
        engine::UiParticleBurst* emitter = particle.particleEmitter.Get();
        // Set before the emitter check, so a burst is wired once. Wiring it again would add the
        // listeners a second time and count its landings double.
        w.GetPool<ParticleTargetAppliedComponent>().Set(burst, {target.targetTransform});
        if (!emitter) return;
        // The receiver may have been destroyed since it was found; the burst then flies without a
        // target and touches no counter.
        const bool aimed = target.hasTarget && w.IsAlive(target.targetEntity);
        if (aimed)
            emitter->SetTarget(target.targetTransform.Get());
        else
            emitter->ClearTarget();
        ecs::World* live = &w;
        if (aimed) {
            const ecs::Entity receiver = target.targetEntity;
            int amount = 0;
            std::string unused;
            // The stored amount already includes this reward, so the counter's start has to be
            // worked out backwards from it.
            if (dataManager) dataManager->Items().GetItemAmount(particle.type, amount, unused);
            const auto total = static_cast<float>(particle.totalRewardAmount);
            if (receiving.Has(receiver)) {
                // A burst joining the flight: when its grant came before an earlier burst was wired,
                // that burst's start already left it out; the count must still end on the amount.
                ParticleReceivingComponent& r = receiving.Get(receiver);
                ++r.health;
                // Where the counter would stop if everything now known landed: the number reached,
                // the landed part not yet added, what still flies, and this burst.
                const float end =
                    static_cast<float>(r.initAmount) + r.thisFrameReceivingAmount + r.inFlight + total;
                // Shifts the start by the difference. Say 100 and 50 are granted from zero before
                // the first burst is wired: that one starts at 150 - 100 = 50 with 100 in flight.
                // For the second, end is 50 + 0 + 100 + 50 = 200, so the start moves by 150 - 200
                // to 0, and the count ends on 150. Had the 50 been granted after the first wiring,
                // the difference would be 0.
                r.initAmount += amount - static_cast<int>(std::lround(end));
                r.inFlight += total;
            } else {
                // First burst to this receiver: with 150 owned after a grant of 100, the count
                // starts at 50, nothing has landed, one burst is on its way and 100 is in flight.
                receiving.Set(receiver, {amount - particle.totalRewardAmount, 0, 1, total});
            }
            const float each = particle.rewardAmountPerParticle;
            // Every particle that lands counts once, the last one too.
            emitter->onParticleArrived.AddListener([live, receiver, each](int) {
                // A landing on a receiver that no longer counts is dropped without haptic or
                // sound.
                if (!ecs::World::IsLive(live) || !live->GetPool<ParticleReceivingComponent>().Has(receiver))
                    return;
                ParticleReceivingComponent& r = live->GetPool<ParticleReceivingComponent>().Get(receiver);
                r.thisFrameReceivingAmount += each;
                // Moves the share from in flight to landed, so the sum used for a joining burst
                // stays the same.
                r.inFlight -= each;
                Landed(*live);
            });
            emitter->onAllArrived.AddListener([live, receiver] {
                if (!ecs::World::IsLive(live) || !live->IsAlive(receiver)) return;
                // health is the number of bursts still flying to this receiver; counting stops
                // once it is below 1.
                if (live->GetPool<ParticleReceivingComponent>().Has(receiver))
                    --live->GetPool<ParticleReceivingComponent>().Get(receiver).health;
                // Asks for the closing effect, which waits until other bursts to the same receiver
                // are done as well.
                live->GetPool<LastParticleReceivedComponent>().Add(receiver);
            });
        }
        // Added for bursts without a target too; otherwise those would stay in the world after
        // their flight.
        emitter->onAllArrived.AddListener([live, burst] {
            if (ecs::World::IsLive(live) && live->IsAlive(burst)) EndNow(*live, burst);
        });
    });
}

// ---- RewardParticlePlaySystem ----

void RewardParticlePlaySystem::OnAwake() {
    // Starting is a step of its own after wiring, so no particle can land before the listeners are
    // in place. The tag keeps a burst from being started twice.
    wired.Without<ParticlePlayingComponent>();
}

void RewardParticlePlaySystem::OnUpdate(float) {
    auto& playing = world()->GetPool<ParticlePlayingComponent>();
    wired.ForEach([&](ecs::Entity burst, RewardParticleComponent& particle, ParticleTargetAppliedComponent&) {
        if (engine::UiParticleBurst* emitter = particle.particleEmitter.Get()) emitter->Play();
        playing.Add(burst);
    });
}

// ---- RewardParticleTargetUpdateSystem ----

void RewardParticleTargetUpdateSystem::OnAwake() {
    // A receiver that is still counting is held back, so with two bursts in flight the closing
    // effect plays after the second, not after each.
    finished.Without<ParticleReceivingComponent>();
}

void RewardParticleTargetUpdateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    receiving.ForEach([&](ecs::Entity e, RewardParticleReceiverComponent& receiver,
                          ParticleReceivingComponent& r, Ravi::Ecs::ViewRef<engine::RectTransform>& rect) {
        // Drawn before this update's landings are added, so they show on the counter one update
        // later.
        if (receiver.animateText) ShowNumber(receiver.text.Get(), r.initAmount);
        if (r.thisFrameReceivingAmount >= 1) {
            // Only whole units move to the shown number. With 12.5 per particle, the first landing
            // adds 12 and keeps 0.5; the second makes 13.0 and adds 13, 25 in all. Several
            // landings in one update are added together and cause one trigger and one effect.
            const float whole = std::floor(r.thisFrameReceivingAmount);
            r.initAmount += static_cast<int>(whole);
            r.thisFrameReceivingAmount -= whole; // the fraction waits for the next particle
            if (receiver.playPerReceiveAnimation)
                if (engine::Animator* a = receiver.animator.Get())
                    a->SetTrigger(receiver.perReceiveStateName);
            if (receiver.playPerReceiveParticle) Spawn(receiver.perReceiveParticle, rect.Value);
        } else if (r.health < 1) {
            // Reached when less than one whole unit waits and no burst is flying. Landed units are
            // therefore counted before the component goes, and a leftover fraction is dropped with
            // it.
            w.GetPool<ParticleReceivingComponent>().Remove(e);
        }
    });
    // Applies the removals above, so that receivers that have just stopped counting match the
    // finished query in this same update.
    w.Commit();
    finished.ForEach([&](ecs::Entity e, RewardParticleReceiverComponent& receiver,
                         LastParticleReceivedComponent&, Ravi::Ecs::ViewRef<engine::RectTransform>& rect) {
        if (receiver.animateText && dataManager)
            if (engine::Text* text = receiver.text.Get()) {
                int amount = 0;
                // Writes the stored amount straight into the text, so the final number does not
                // depend on rounding during the count.
                dataManager->Items().GetItemAmount(receiver.type, amount, text->text);
            }
        if (receiver.playPerReceiveAnimation)
            if (engine::Animator* a = receiver.animator.Get()) a->SetTrigger(receiver.perReceiveStateName);
        if (receiver.playLastReceivedParticle) Spawn(receiver.lastReceiveParticle, rect.Value);
        // Without this the last effect would play again in every update.
        w.GetPool<LastParticleReceivedComponent>().Remove(e);
    });
}

// ---- RewardParticleTriggerSystem ----

void RewardParticleTriggerSystem::OnUpdate(float) {
    ecs::World& w = *world();
    // From the buy button tapped last; at the origin when it is gone (its popup closed meanwhile).
    engine::Vec3 start{};
    // With more than one such element, the last one visited that still has a transform gives the
    // place.
    lastClicked.ForEach([&](ecs::Entity, LastClickedUiElement& element) {
        if (const engine::Transform* t = element.transform.Get()) start = t->position();
    });
    purchases.ForEach([&](ecs::Entity e, CoinPurchasedComponent& bought) {
        // The number of particles and the coins they stand for are passed separately, since a
        // large purchase does not fly one particle per coin.
        Ravi::GameExtensions::CreateRewardParticle(
            w, RewardParticleAmount::Get(bought.amount, Ravi::ItemType::Coin), bought.amount, start,
            Ravi::ItemType::Coin, ParticleType::Normal);
        // Removed so that a purchase flies once.
        w.GetPool<CoinPurchasedComponent>().Remove(e);
    });
}

} // namespace ui
