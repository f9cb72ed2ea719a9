/*
 * Runs a bomb's life on its screw, from the making of its body to disarming or explosion, with
 * each step handed on as a component. A counted move puts BombTickComponent on uncovered bombs,
 * BombTickSystem lowers the count and turns zero into BombExplodeComponent, and BombExplodeSystem
 * consumes that, stops input and starts the delayed level fail. The same steps send
 * BombUpdateEvents, which BombBodyUiSystem alone turns into text, animation and removal of the
 * body. The rules therefore never read the body, and a change to them must still send its event or
 * the display falls behind.
 */
#include "board/bomb/BombSystems.h"

#include "board/bomb/BombLook.h"
#include "board/bomb/BombProviders.h"
#include "board/boxes/BoxRequests.h"
#include "board/level/LevelFlowComponents.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/LevelRoot.h"
#include "board/pieces/ScrewAnimator.h"
#include "common/audio/AudioRequests.h"
#include "common/level/LevelEvents.h"
#include "common/removal/Removal.h"
#include "common/scene/LayerData.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <string>

namespace board {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::LevelState;
using Game::ManagerSystem::LevelStateComponent;

// The wick, badge and count orders are added on top of the body's order. If the screw's layer
// gives 500, ring and cap get 608, the wick 610, the badge 611 and the number 612.
constexpr int kBombOrderOffset = 108; // over the screw's head
constexpr int kWickOrder = 2;
constexpr int kBadgeOrder = 3;
constexpr int kCountOrder = 4;

// The display reads count for Tick only; the other types may pass 0.
void Send(ecs::World& w, ecs::Entity bomb, BombUpdateType type, int count) {
    BombUpdateEvent update;
    update.bombEntity = bomb;
    update.type = type;
    update.newCount = count;
    Ravi::Ecs::SendEvent(w, update);
}

} // namespace

// ---- the body ----

void BombBodyRenderOrderSystem::OnAwake() {
    // The mark makes this a one-time set-up for each body; a Rebuild event takes the mark off to
    // have it done again.
    bodies.Without<RenderOrderSetComponent>();
}

void BombBodyRenderOrderSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& done = w.GetPool<RenderOrderSetComponent>();
    auto& colors = w.GetPool<ColorTargetComponent>();
    bodies.ForEach([&](ecs::Entity e, BombBodyComponent& body) {
        const int order = body.renderOrder;
        for (engine::Renderer* r :
             {body.capRenderer.Get(), body.outlineRenderer.Get(), body.wickOutlineRenderer.Get()})
            if (r) r->sortingOrder = order;
        if (engine::Renderer* r = body.wickRenderer.Get()) r->sortingOrder = order + kWickOrder;
        if (engine::GameObject* display = body.parent.Get())
            if (auto* badge = display->GetComponent<BombPart>()) badge->sortingOrder = order + kBadgeOrder;
        if (engine::TextRenderer* text = body.countText.Get()) text->sortingOrder = order + kCountOrder;
        // The colour belongs to the screw's entity, which may be gone while the body still exists,
        // so it is checked before its pool is read.
        if (engine::Renderer* cap = body.capRenderer.Get();
            cap && colorSetting && w.IsAlive(body.targetBombEntity) && colors.Has(body.targetBombEntity))
            cap->color =
                colorSetting->Get(colors.Get(body.targetBombEntity).colorType, ColorReceiverType::Screw);
        done.Add(e);
    });
}

void BombBodySpawnSystem::OnAwake() {
    bombs.Without<BombBodySpawnedComponent>();
}

void BombBodySpawnSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& spawned = w.GetPool<BombBodySpawnedComponent>();
    bombs.ForEach([&](ecs::Entity e, ScrewComponent& screw, BombComponent& bomb, LayerTargetComponent& layer,
                      BombTransform& view) {
        // Marked before the early returns, so a screw is tried once even if no body can be made
        // for it.
        spawned.Add(e);
        // A running total, used below to size the event buffer: four bombs so far reserve room for
        // 12 events.
        ++spawned_;
        if (!view) return;
        ScrewBodyProvider* screwBody = screw.bodyProvider.Get();
        // The body hangs under the screw's visible body where there is one, so it moves with it;
        // otherwise under the screw's view.
        engine::Transform& under = screwBody ? screwBody->transform() : *view.Get();
        engine::GameObject* body = BuildBombBody(under);
        if (!body) return;
        body->transform().SetPosition(view->position());
        // The provider's value has to be complete before SetActive below.
        BombBodyComponent& value = body->GetComponent<BombBodyProvider>()->value;
        value.renderOrder = common::LayerData::GetOrder(layer.layer) + kBombOrderOffset;
        value.targetBombEntity = e;
        value.count = bomb.count;
        body->SetActive(true);
        EnsureScrewAnimator(view->gameObject(), screw);
        // This Tick lowers nothing: it carries the starting count so that the display writes its
        // first number.
        Send(w, e, BombUpdateType::Tick, bomb.count);
    });
    // In one frame a bomb may show, tick and be disarmed or moved by a swap.
    if (3 * spawned_ > reserved_) Ravi::Ecs::ReserveEvents<BombUpdateEvent>(w, reserved_ = 3 * spawned_);
}

// ---- cover and countdown ----

void BombBlockCheckSystem::OnUpdate(float) {
    // Cover is checked again only in a frame with a move; BombBlockResultSystem uses the outcome.
    if (moves.IsEmpty()) return;
    bombs.AddComponentForAll<BlockCheckComponent>();
}

void BombBlockResultSystem::OnAwake() {
    inactive.Without<BombActivatedComponent>();
    freeHoldingSlots.Without<SlotOccupiedComponent>();
}

// Tells whether the move leaves a way on. A free holding slot settles it at once, even on the last
// box; only with all slots taken do the colours of the waiting screws matter. Without a level, a
// box list or an active box the answer is then no.
bool BombBlockResultSystem::MoveTicks() {
    if (!freeHoldingSlots.IsEmpty()) return true;
    ecs::World& w = *world();
    const ecs::Entity level = levels.FirstOrDefault();
    const SlotModuleList* boxes =
        level ? w.GetPool<LevelDataComponent>().Get(level).slotModules.get() : nullptr;
    const ecs::Entity a = actives.FirstOrDefault();
    if (!boxes || !a) return false;
    const int active = w.GetPool<ActiveSlotModuleComponent>().Get(a).order;
    const int n = static_cast<int>(boxes->size());
    // order serves as the index into the box list. With three boxes, 0 and 1 go on to the colour
    // test and 2 stops here; an empty list stops here too, which keeps both lookups below in
    // range.
    if (active < 0 || active >= n - 1) return false; // the last box: nothing after it to wait for
    const ColorType now = (*boxes)[static_cast<std::size_t>(active)].colorType;
    const ColorType next = (*boxes)[static_cast<std::size_t>(active + 1)].colorType;
    bool fits = false;
    waiting.ForEach(
        [&](ecs::Entity, ScrewComponent&, ColorTargetComponent& c, PlacedOnGemericSlotComponent&) {
            fits = fits || c.colorType == now || c.colorType == next;
        });
    return fits;
}

void BombBlockResultSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& activated = w.GetPool<BombActivatedComponent>();
    // Showing the countdown does not wait for a move; only the tick below does.
    inactive.ForEach([&](ecs::Entity e, auto&...) {
        activated.Add(e);
        Send(w, e, BombUpdateType::Activate, 0);
    });
    // Several moves in one frame still count once.
    if (moves.IsEmpty() || !MoveTicks()) return;
    uncovered.AddComponentForAll<BombTickComponent>();
}

void BombActivateDeactivateSystem::OnAwake() {
    uncovered.Without<BombActivatedComponent>();
}

void BombActivateDeactivateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    // Unlike BombBlockCheckSystem, this asks for a cover check without waiting for a move, and it
    // handles bombs that become covered again as well.
    bombs.AddComponentForAll<BlockCheckComponent>();
    auto& activated = w.GetPool<BombActivatedComponent>();
    uncovered.ForEach([&](ecs::Entity e, auto&...) {
        activated.Add(e);
        Send(w, e, BombUpdateType::Activate, 0);
    });
    // Only the mark and the display change; the count stays in BombComponent, so an uncovered bomb
    // goes on from the same number.
    covered.ForEach([&](ecs::Entity e, auto&...) {
        activated.Remove(e);
        Send(w, e, BombUpdateType::Deactivate, 0);
    });
}

void BombTickSystem::OnAwake() {
    // A screw already tapped is not counted down, so a bomb at 1 does not go off while its screw
    // is selected.
    ticking.Without<SelectedComponent>();
}

void BombTickSystem::OnUpdate(float) {
    ecs::World& w = *world();
    ticking.ForEach([&](ecs::Entity e, ScrewComponent&, BombComponent& bomb, BombTickComponent&) {
        // From 2 the count goes to 1 and a Tick is sent; from 1 it goes to 0 and the bomb gets its
        // explode request and an Explode event instead.
        --bomb.count;
        const bool explodes = bomb.count <= 0;
        if (explodes) w.GetPool<BombExplodeComponent>().Add(e);
        Send(w, e, explodes ? BombUpdateType::Explode : BombUpdateType::Tick, bomb.count);
        // The request is used up here; left on, it would lower the count again at the next update.
        w.GetPool<BombTickComponent>().Remove(e);
    });
}

void BombDisarmSystem::OnUpdate(float) {
    ecs::World& w = *world();
    leaving.ForEach([&](ecs::Entity e, auto&...) {
        // Without BombComponent the screw no longer matches the tick and explode queries. A tick
        // still waiting is dropped with it.
        w.GetPool<BombComponent>().Remove(e);
        w.GetPool<BombTickComponent>().Remove(e);
        Send(w, e, BombUpdateType::Disarm, 0);
    });
}

// ---- explosion ----

bool BombExplodeSystem::LevelOpen() {
    // False once the level has finished or its result has been sent; a fail still waiting is then
    // dropped, so it cannot follow another result.
    ecs::World& w = *world();
    const ecs::Entity level = levels.FirstOrDefault();
    if (!level) return true; // a board without a level entity: nothing to keep apart
    return w.GetPool<LevelStateComponent>().Get(level).levelState != LevelState::Finish &&
           !w.GetPool<Game::ManagerSystem::LevelResultSentComponent>().Has(level);
}

void BombExplodeSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    // True while an earlier explosion's timer runs; the loop also sets it at its first explosion.
    // Two bombs in one frame thus give two bursts and two sounds but one timer.
    bool failPending = !delayed.IsEmpty();
    exploding.ForEach(
        [&](ecs::Entity e, ScrewComponent&, BombComponent&, BombExplodeComponent&, BombTransform& view) {
            // Both go before anything else, so a bomb explodes once.
            w.GetPool<BombExplodeComponent>().Remove(e);
            w.GetPool<BombComponent>().Remove(e);
            // The burst hangs under the level root, not the screw, whose body the display hides on
            // an explosion.
            if (view) BuildBombBurst(LevelRoot(*view.Get()), view->position());
            common::RequestAudio(w, common::AudioType::BombExplode);
            if (failPending) return; // bombs going off together fail the level once
            failPending = true;
            w.GetPool<BombExplodedComponent>().Add(w.CreateEntity());
            w.GetPool<DelayedFailComponent>().Add(w.CreateEntity());
        });

    const float failDelay = setting ? setting->bombFailDelay : 1.f;
    // A closed level or a bought continuation cancels the waiting fail instead of delaying it.
    const bool drop = !LevelOpen() || Ravi::Ecs::HasEvent<Game::ManagerSystem::KeepPlayingPurchasedEvent>(w);
    auto& fails = w.GetPool<DelayedFailComponent>();
    delayed.ForEach([&](ecs::Entity e, DelayedFailComponent& fail) {
        if (drop) {
            fails.Remove(e);
            return;
        }
        fail.time += deltaTime;
        // With a delay of 1 second and steps of 0.25, the fourth step sends the fail. Removing the
        // timer afterwards keeps it from being sent again.
        if (fail.time < failDelay) return;
        SendLevelFail(w, Game::ManagerSystem::FailType::BombExploded);
        fails.Remove(e);
    });
}

// ---- display ----

void BombBodyUiSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const auto updates = Ravi::Ecs::ListenEvent<BombUpdateEvent>(w);
    if (updates.empty()) return;
    auto& destroy = w.GetPool<DestroyComponent>();
    auto& screws = w.GetPool<ScrewComponent>();
    for (const BombUpdateEvent& update : updates) {
        // The screw may have been removed since the event was sent; the body is still updated
        // then, just without animation.
        ScrewAnimator* animator = w.IsAlive(update.bombEntity) && screws.Has(update.bombEntity)
                                      ? AnimatorOf(screws.Get(update.bombEntity))
                                      : nullptr;
        bodies.ForEach([&](ecs::Entity e, BombBodyComponent& body) {
            // Once a body is marked for removal, later events for it are ignored, so a Tick after
            // a Disarm changes nothing.
            if (body.targetBombEntity != update.bombEntity || destroy.Has(e)) return;
            switch (update.type) {
            case BombUpdateType::Explode:
                destroy.Set(e, {0});
                if (animator) animator->Play("idle");
                // The screw's body is an entity of its own, so the hide mark goes there and not on
                // the bomb's entity.
                if (ScrewBodyProvider* screwBody = screws.Has(update.bombEntity)
                                                       ? screws.Get(update.bombEntity).bodyProvider.Get()
                                                       : nullptr)
                    w.GetPool<HideComponent>().Add(screwBody->entity());
                break;
            case BombUpdateType::Disarm:
                destroy.Set(e, {0});
                if (animator) animator->Play("idle");
                break;
            case BombUpdateType::Activate:
            case BombUpdateType::Deactivate:
                if (engine::GameObject* display = body.parent.Get())
                    display->SetActive(update.type == BombUpdateType::Activate);
                if (animator) animator->Play("idle");
                break;
            case BombUpdateType::Rebuild:
                // Sends the body through BombBodyRenderOrderSystem again, which applies its order
                // and the screw's colour anew.
                w.GetPool<RenderOrderSetComponent>().Remove(e);
                if (animator) animator->Play("idle");
                break;
            case BombUpdateType::Tick:
            default:
                if (engine::TextRenderer* text = body.countText.Get())
                    text->text = std::to_string(update.newCount);
                // A count of 2 plays the ordinary tick; 1 or less plays the final one.
                if (animator) animator->Play(update.newCount > 1 ? "bombTick" : "bombTickFinal");
                // BombTickSystem sends Explode at zero, so this covers a Tick from elsewhere, such
                // as the first one of a bomb that starts at 0.
                if (update.newCount <= 0) destroy.Set(e, {0});
                break;
            }
        });
    }
}

} // namespace board
