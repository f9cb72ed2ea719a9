/*
 * Keeps the open or shut state of shutters on the screws and passes changes to the visible bodies
 * by event. ShutterBlockedComponent on a screw is the state itself, and the body just follows it.
 * After a move, a cover check is requested, its uncovered results become flip requests, and the
 * switch step carries those out, so the steps depend on that order. The display step finds the
 * body by its target entity, because the body is an entity of its own.
 */
#include "board/shutter/ShutterSystems.h"

#include "board/pieces/LevelRoot.h"
#include "board/shutter/ShutterLook.h"
#include "board/shutter/ShutterProviders.h"
#include "common/audio/AudioRequests.h"
#include "common/removal/Removal.h"
#include "common/scene/LayerData.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"

namespace board {

namespace {

using Game::ManagerSystem::DestroyComponent;

// The order is counted from the same layer value as a rope's: with a layer order of 200 the
// shutter gets 308, above the 301 of a rope line made in that layer.
constexpr int kShutterOrderOffset = 108; // over the screw's head

void Send(ecs::World& w, ecs::Entity screw, ShutterState state) {
    ShutterUpdateEvent update;
    update.shutterEntity = screw;
    update.newState = state;
    Ravi::Ecs::SendEvent(w, update);
}

} // namespace

// ---- the body ----

void ShutterBodyRenderOrderSystem::OnAwake() {
    bodies.Without<RenderOrderSetComponent>();
}

void ShutterBodyRenderOrderSystem::OnUpdate(float) {
    auto& done = world()->GetPool<RenderOrderSetComponent>();
    bodies.ForEach([&](ecs::Entity e, ShutterBodyComponent& body) {
        if (ShutterSprite* sprite = body.body.Get()) sprite->sortingOrder = body.renderOrder;
        // Marked even when the sprite is missing, so the order is applied once and a later change
        // of renderOrder has no effect.
        done.Add(e);
    });
}

void ShutterBodySpawnSystem::OnAwake() {
    shutters.Without<ShutterBodySpawnedComponent>();
}

void ShutterBodySpawnSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& spawned = w.GetPool<ShutterBodySpawnedComponent>();
    shutters.ForEach([&](ecs::Entity e, ScrewComponent&, ShutterComponent& shutter,
                         LayerTargetComponent& layer, ShutterTransform& view) {
        // Marked before the view is looked at, so a screw without a view, or whose body could not
        // be made, is not tried again. Its shutter still blocks and flips by the rules, with
        // nothing to see.
        spawned.Add(e);
        ++spawned_;
        if (!shutter.initOpen) w.GetPool<ShutterBlockedComponent>().Add(e);
        // The sprite starts shut, so a shutter that begins open depends on this event to turn its
        // slats.
        Send(w, e, shutter.initOpen ? ShutterState::Open : ShutterState::Close);
        if (!view) return;
        engine::GameObject* body = BuildShutterBody(LevelRoot(*view.Get()), view->position());
        if (!body) return;
        ShutterBodyComponent& value = body->GetComponent<ShutterBodyProvider>()->value;
        value.renderOrder = common::LayerData::GetOrder(layer.layer) + kShutterOrderOffset;
        // This link is how ShutterUiSystem picks the body for an event; it is set before the
        // object is switched on.
        value.targetEntity = e;
        body->SetActive(true);
    });
    // A frame flips or removes each shutter at most once.
    if (spawned_ > reserved_) Ravi::Ecs::ReserveEvents<ShutterUpdateEvent>(w, reserved_ = spawned_);
}

// ---- flipping ----

void ShutterBlockCheckSystem::OnUpdate(float) {
    if (moves.IsEmpty()) return;
    shutters.AddComponentForAll<BlockCheckComponent>();
}

void ShutterBlockResultSystem::OnUpdate(float) {
    // The same guard as in the request step: uncovered results present in a frame without a move
    // flip nothing.
    if (moves.IsEmpty()) return;
    ecs::World& w = *world();
    auto& flip = w.GetPool<SwitchShutterComponent>();
    uncovered.ForEach([&](ecs::Entity e, auto&...) {
        flip.Add(e);
        common::RequestAudio(w, common::AudioType::ShutterSwitch);
    });
}

void ShutterRemoveSystem::OnUpdate(float) {
    ecs::World& w = *world();
    leaving.ForEach([&](ecs::Entity e, auto&...) {
        // With its ShutterComponent gone the screw no longer counts as a shutter screw. The
        // blocked marker goes too, so it cannot hold back a rope partner later, and the body is
        // left to the event.
        w.GetPool<ShutterComponent>().Remove(e);
        w.GetPool<ShutterBlockedComponent>().Remove(e);
        Send(w, e, ShutterState::Remove);
    });
}

void ShutterSwitchSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& shut = w.GetPool<ShutterBlockedComponent>();
    auto& flip = w.GetPool<SwitchShutterComponent>();
    // The marker is read before it is changed, and the event names the new state: a shut screw
    // loses the marker and sends Open. The request is removed at the end, or the shutter would
    // flip again on the next update.
    switching.ForEach([&](ecs::Entity e, auto&...) {
        if (shut.Has(e)) {
            shut.Remove(e);
            Send(w, e, ShutterState::Open);
        } else {
            shut.Add(e);
            Send(w, e, ShutterState::Close);
        }
        flip.Remove(e);
    });
}

// ---- display ----

void ShutterUiSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const auto updates = Ravi::Ecs::ListenEvent<ShutterUpdateEvent>(w);
    if (updates.empty()) return;
    auto& destroy = w.GetPool<DestroyComponent>();
    // Events are applied in the order they are listed, so if two concern one screw the later one
    // sets the animator's final state.
    for (const ShutterUpdateEvent& update : updates)
        bodies.ForEach([&](ecs::Entity e, ShutterBodyComponent& body) {
            if (body.targetEntity != update.shutterEntity) return;
            if (update.newState == ShutterState::Remove) destroy.Set(e, {0});
            if (ShutterAnimator* animator = body.animator.Get())
                animator->SetBool("on", update.newState == ShutterState::Open);
        });
}

} // namespace board
