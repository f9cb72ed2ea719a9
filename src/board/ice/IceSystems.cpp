/*
 * Carries ice from the spawning of its block to its removal, through marker components and one
 * event. After a move, iced screws get BlockCheckComponent; those found with UnblockedComponent
 * get MeltComponent, and MeltSystem counts the step and sends IceBodyUpdateEvent. Screw and block
 * keep separate counts: the screw's decides when it is freed, while the block's follows the events
 * and decides when it breaks.
 */
#include "board/ice/IceSystems.h"

#include "board/ice/IceLook.h"
#include "board/ice/IceProviders.h"
#include "board/pieces/LevelRoot.h"
#include "common/audio/AudioRequests.h"
#include "common/removal/Removal.h"
#include "common/scene/LayerData.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"

namespace board {

namespace {

using Game::ManagerSystem::DestroyComponent;

constexpr int kIceOrderOffset = 108; // over the screw's head
// Must stay longer than IceBodyAnimator::kBurstTime (0.6 seconds), or the block would go in the
// middle of its burst.
constexpr float kBlockGoes = 1;      // seconds after the break, so the burst plays

} // namespace

// ---- the block ----

void IceBodySpawnSystem::OnAwake() {
    iced.Without<IceBodySpawnedComponent>();
}

void IceBodySpawnSystem::OnUpdate(float) {
    auto& spawned = world()->GetPool<IceBodySpawnedComponent>();
    iced.ForEach(
        [&](ecs::Entity e, ScrewComponent&, IceComponent&, LayerTargetComponent& layer, IceTransform& view) {
            // Marked before the early returns, so a screw whose block could not be made is not
            // tried again every frame.
            spawned.Add(e);
            if (!view) return;
            engine::GameObject* block = BuildIceBody(LevelRoot(*view.Get()), view->position());
            if (!block) return;
            IceBodyComponent& value = block->GetComponent<IceBodyProvider>()->value;
            value.targetScrewEntity = e;
            value.renderOrder = common::LayerData::GetOrder(layer.layer) + kIceOrderOffset;
            for (auto* piece : {value.piece1.Get(), value.piece2.Get(), value.piece3.Get()})
                if (piece) piece->sortingOrder = value.renderOrder;
            block->SetActive(true);
            // Counts the blocks ever made and never goes down, so the event reserve is raised only
            // after new ones appear.
            ++spawned_;
        });
    // A frame melts or strips each block at most once.
    if (spawned_ > reserved_) Ravi::Ecs::ReserveEvents<IceBodyUpdateEvent>(*world(), reserved_ = spawned_);
}

void IceBodyInitSystem::OnAwake() {
    blocks.Without<IceBodyInitComponent>();
}

void IceBodyInitSystem::OnUpdate(float) {
    blocks.AddComponentForAll<IceBodyInitComponent>();
}

// ---- melting ----

void IceBlockCheckSystem::OnUpdate(float) {
    if (moves.IsEmpty()) return;
    iced.AddComponentForAll<BlockCheckComponent>();
}

void ForzenBlockResultSystem::OnUpdate(float) {
    if (moves.IsEmpty()) return;
    uncovered.AddComponentForAll<MeltComponent>();
}

void MeltSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& melt = w.GetPool<MeltComponent>();
    auto& unfreeze = w.GetPool<UnfrezeComponent>();
    melting.ForEach([&](ecs::Entity e, ScrewComponent&, IceComponent& ice, MeltComponent&) {
        ++ice.count;
        // The count runs 1, 2, 3, so this holds from the third step on. The event below is sent
        // for that step too, which lets the block reach its own third melt.
        if (ice.count > 2) unfreeze.Add(e);
        melt.Remove(e);
        IceBodyUpdateEvent update;
        update.iceEntity = e;
        Ravi::Ecs::SendEvent(w, update);
    });
}

void UnfrezeSystem::OnUpdate(float) {
    ecs::World& w = *world();
    freeing.ForEach([&](ecs::Entity e, auto&...) {
        w.GetPool<UnfrezeComponent>().Remove(e);
        w.GetPool<IceComponent>().Remove(e);
    });
}

void IceBodyPopSystem::OnUpdate(float) {
    auto& destroy = world()->GetPool<DestroyComponent>();
    // No delay here, unlike kBlockGoes, since this path plays no burst.
    popping.ForEach([&](ecs::Entity e, auto&...) { destroy.Set(e, {0}); });
}

// ---- display ----

void IceBodyUiSystem::OnAwake() {
    blocks.Without<DestroyComponent>();
}

void IceBodyUiSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const auto updates = Ravi::Ecs::ListenEvent<IceBodyUpdateEvent>(w);
    if (updates.empty()) return;
    auto& destroy = w.GetPool<DestroyComponent>();
    for (const IceBodyUpdateEvent& update : updates) {
        blocks.ForEach([&](ecs::Entity e, IceBodyComponent& block) {
            // The removal check also covers a block that an earlier event in this same loop has
            // broken, so it neither cracks nor sounds twice.
            if (block.targetScrewEntity != update.iceEntity || destroy.Has(e)) return;
            IceBodyAnimator* animator = block.animator.Get();
            if (update.instantUnfreeze) {
                if (animator) animator->SetTrigger("unfreze");
            } else {
                ++block.count;
                if (animator) animator->SetTrigger("melt");
                common::RequestAudio(w, common::AudioType::IceShutter);
            }
            // This limit, the one in MeltSystem and IceBodyAnimator::kBreaksAt must agree on the
            // third melt. That melt asks for both sounds, a stripped block only for the break.
            if (update.instantUnfreeze || block.count > 2) {
                destroy.Set(e, {kBlockGoes});
                common::RequestAudio(w, common::AudioType::IceBreak);
            }
        });
    }
}

} // namespace board
