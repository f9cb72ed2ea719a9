/*
 * Runs a colour-swap pair from its link's first frame to its cut. ColorSwapRopeSetSystem colours a
 * new link and builds its hidden carrier. A move then makes ColorSwapSystem trigger the link's
 * fade and, after a delay, trade the screws' colours, shapes and bombs, leaving requests for the
 * refresh and punch systems. Tapping a screw of the pair gives the carrier a target, and
 * SwapCarrierMoveSystem ends both carrier and link on arrival. Work passes between the systems as
 * components, and the system that serves a request removes it.
 */
#include "board/colorswap/ColorSwapSystems.h"

#include "board/colorswap/ColorSwapLook.h"
#include "board/colorswap/ColorSwapProviders.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/ScrewAnimator.h"
#include "board/rope/RopeLook.h"
#include "board/rope/RopeProviders.h"
#include "common/audio/AudioRequests.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EventHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace board {

namespace {

using Game::ManagerSystem::DestroyComponent;

constexpr float kArrived = 0.1f; // a carrier this close to its screw has arrived

// An empty entity stands both for a mate whose provider is gone and for one whose entity is dead,
// so callers need a single test.
ecs::Entity MateOf(ecs::World& w, const ColorSwapActorComponent& actor) {
    ColorSwapActorProvider* mate = actor.mate.Get();
    const ecs::Entity e = mate ? mate->entity() : ecs::Entity{};
    return w.IsAlive(e) ? e : ecs::Entity{};
}

ecs::Entity LinkOf(ecs::World& w, const ColorSwapActorComponent& actor) {
    RopeProvider* link = actor.ropeProvider.Get();
    const ecs::Entity e = link ? link->entity() : ecs::Entity{};
    return w.IsAlive(e) ? e : ecs::Entity{};
}

// The screw whose body is the link's end: bodies hang right under their screw's object.
ScrewComponent* ScrewOfBody(ecs::World& w, engine::Transform* body, engine::GameObject** object) {
    engine::Transform* screw = body ? body->parent() : nullptr;
    if (!screw) return nullptr;
    const ecs::Entity e = Ravi::Ecs::EntityProvider::EntityOf(screw->gameObject());
    auto& screws = w.GetPool<ScrewComponent>();
    // The object pointer is written only on success, so a caller may use it only when a screw
    // comes back.
    if (!w.IsAlive(e) || !screws.Has(e)) return nullptr;
    *object = &screw->gameObject();
    return &screws.Get(e);
}

// A curve without keys counts as a straight line: t comes back unchanged.
float Curve(const engine::AnimationCurve& curve, float t) {
    return curve.keys().empty() ? t : curve.Evaluate(t);
}

} // namespace

// ---- the cut ----

void ColorSwapActorClearSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& actors = w.GetPool<ColorSwapActorComponent>();
    auto& carriers = w.GetPool<SwapRopeCarrierComponent>();
    auto& ropes = w.GetPool<RopeComponent>();
    tapped.ForEach([&](ecs::Entity e, ScrewComponent&, SelectedComponent&, ColorSwapActorComponent& own,
                       LayerTargetComponent& layer, SwapTransform& view) {
        const ecs::Entity mate = MateOf(w, own);
        const ecs::Entity link = LinkOf(w, own);
        const ecs::Entity carrier = link && w.GetPool<SwapLinkCarrierComponent>().Has(link)
                                        ? w.GetPool<SwapLinkCarrierComponent>().Get(link).carrier
                                        : ecs::Entity{};
        ColorSwapActorProvider* mateProvider = own.mate.Get();
        actors.Remove(e);
        if (mate) actors.Remove(mate);
        // The pairing has ended even without a link; there is just nothing to fly or destroy.
        if (!link) return;
        auto& carrierViews = w.GetPool<SwapTransform>();
        if (!view || !mateProvider || !w.IsAlive(carrier) || !carriers.Has(carrier) ||
            !carrierViews.Has(carrier) || !carrierViews.Get(carrier)) {
            w.GetPool<DestroyComponent>().Set(link, {0}); // nothing to carry it: the link just goes
            return;
        }
        SwapRopeCarrierComponent& c = carriers.Get(carrier);
        engine::Transform& at = *carrierViews.Get(carrier).Get();
        const engine::Vec3 from = view->position();
        at.SetPosition(from);
        at.SetRotation(0);
        // The target is what launches the carrier: SwapCarrierMoveSystem passes over a carrier
        // that has none.
        c.targetTransform = &mateProvider->transform();
        c.ropeProvider = own.ropeProvider;
        if (engine::Transform* particles = c.particleTransform.Get()) {
            const engine::Vec2 d = (mateProvider->transform().position() - from).xy();
            // Turns the up axis onto d, in degrees: a mate straight to the right, d = (1, 0),
            // gives atan2(-1, 0), which is -90. A distance near zero has no direction, so the old
            // rotation stays.
            if (engine::Length(d) > 1e-5f) particles->SetRotation(std::atan2(-d.x, d.y) / engine::kDegToRad);
        }
        // Layer 3 gives 3 * 1000 - 8500 = -5500 for the glows, with the spark one above.
        if (SwapCarrier* group = c.sortingGroup.Get()) group->SetGroupOrder(layer.layer * 1000 - 8500);
        if (SwapCarrier* main = c.main.Get()) main->Play();
        // The link's end nearer the tapped screw hangs on the carrier from now on.
        if (ropes.Has(link)) {
            RopeComponent& rope = ropes.Get(link);
            // An end that is gone counts as very far away, so the other one is picked. On a tie
            // the second end is taken.
            const auto distance = [&](const engine::Handle<engine::Transform>& end) {
                engine::Transform* t = end.Get();
                return t ? engine::Length((t->position() - from).xy()) : 1e30f;
            };
            const bool first = distance(rope.end1Transform) < distance(rope.end2Transform);
            (first ? rope.end1Transform : rope.end2Transform) = &at;
            // Entry 0 goes with end1Transform and entry 1 with end2Transform; both places must
            // name the carrier, or the link would have two different ideas of where it ends.
            const std::size_t i = first ? 0 : 1;
            if (i < rope.pieceTransforms.size()) rope.pieceTransforms[i] = &at;
        }
    });
}

// ---- the swap ----

void ColorSwapSystem::OnAwake() {
    // A master that has just swapped is left out until OnUpdate clears its mark in the next frame.
    masters.Without<ColorSwappedComponent>();
    if (!setting)
        engine::Log::Warning("ColorSwapSystem: no Setting injected; pairs swap after the default delay");
}

void ColorSwapSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    // The marks of the last swap live until this point, so systems that run in between can see
    // which screws swapped.
    if (!swapped.IsEmpty()) {
        swapped.RemoveComponentForAll<ColorSwappedComponent>();
        w.Commit(); // the masters swapped last frame may swap again now
    }
    const int moveCount = moves.GetLengthSlow();
    // No move is lost when moves come quickly: a swap still waiting is done at once before the new
    // one is noted. Two moves in one frame with nothing waiting give one swap now and one left
    // waiting.
    for (int i = 0; i < moveCount; ++i) {
        if (swapWaiting) Swap();
        swapWaiting = true;
    }
    if (!swapWaiting) return;
    // The fade is asked for once per waiting swap, ahead of the swap itself, so the link is
    // already changing when the screws trade colours.
    if (!switchTriggered) {
        auto& triggers = w.GetPool<SwitchColorsTriggerComponent>();
        masters.ForEach([&](ecs::Entity, ScrewComponent&, ColorSwapActorComponent& actor, auto&...) {
            if (const ecs::Entity link = LinkOf(w, actor)) triggers.Add(link);
        });
        switchTriggered = true;
    }
    const float delay = setting ? setting->colorSwapSettings.swapDelay : 0.25f;
    // The timer is tested before it grows. From 0, with a delay of 0.25 and frames of 0.1, the
    // tests see 0, 0.1, 0.2 and 0.3, so the swap comes in the fourth frame.
    if (swapDelayTimer >= delay) Swap();
    swapDelayTimer += deltaTime;
}

// Visits masters only and reaches the other screw through the pairing; visiting both screws would
// trade the values twice and leave them as they were.
void ColorSwapSystem::Swap() {
    ecs::World& w = *world();
    auto& colors = w.GetPool<ColorTargetComponent>();
    auto& shapes = w.GetPool<ShapeComponent>();
    auto& bombs = w.GetPool<BombComponent>();
    auto& checks = w.GetPool<BlockCheckComponent>();
    masters.ForEach([&](ecs::Entity m, ScrewComponent&, ColorSwapActorComponent& actor,
                        ColorSwapMasterComponent&, ColorTargetComponent& color, ShapeComponent& shape) {
        const ecs::Entity n = MateOf(w, actor);
        // A pair is passed over whole if its mate is gone or lacks a colour or shape, so no half
        // of a swap is ever done.
        if (!n || !colors.Has(n) || !shapes.Has(n)) return;
        std::swap(color.colorType, colors.Get(n).colorType);
        std::swap(shape.shape, shapes.Get(n).shape);
        for (ecs::Entity e : {m, n}) {
            w.GetPool<ColorSwappedComponent>().Add(e);
            w.GetPool<RefreshColorComponent>().Add(e);
            w.GetPool<SwapPunchComponent>().Add(e);
        }
        // Both flags are read before any bomb is touched, as the branches below add and remove
        // bombs. With no bomb on either screw, nothing more happens.
        const bool onM = bombs.Has(m), onN = bombs.Has(n);
        const auto send = [&](ecs::Entity e, BombUpdateType type) {
            BombUpdateEvent update;
            update.bombEntity = e;
            update.type = type;
            Ravi::Ecs::SendEvent(w, update);
        };
        if (onM != onN) {
            // The bomb goes with the colour: a new body is made on the other screw.
            const ecs::Entity from = onM ? m : n, to = onM ? n : m;
            // The component must be copied before it is removed below, since it holds the bomb's
            // state.
            bombs.Set(to, bombs.Get(from));
            checks.Add(to);
            bombs.Remove(from);
            // If this mark stayed behind, a bomb handed back by a later swap would find it already
            // set on the screw.
            w.GetPool<BombBodySpawnedComponent>().Remove(from);
            send(from, BombUpdateType::Disarm);
        } else if (onM) {
            // Both carry one: the counts change places, each body keeps its text until its next tick.
            std::swap(bombs.Get(m).count, bombs.Get(n).count);
            // Counts of 5 and 3 are now 3 and 5, so both screws need the check and the rebuild
            // event.
            for (ecs::Entity e : {m, n}) {
                checks.Add(e);
                send(e, BombUpdateType::Rebuild);
            }
        }
    });
    // The waiting swap is spent even if no pair matched, so it cannot fire later for a pair that
    // appears afterwards.
    swapWaiting = false;
    switchTriggered = false;
    swapDelayTimer = 0;
}

// ---- redraw and punch ----

void ScrewColorRefreshSystem::OnUpdate(float) {
    ecs::World& w = *world();
    refreshing.ForEach([&](ecs::Entity e, ScrewComponent& screw, RefreshColorComponent&) {
        // The marks sit on the child entities of the screw's body, not on the screw, so they are
        // removed there. Children that are gone or dead are skipped.
        if (ScrewBodyProvider* body = screw.bodyProvider.Get())
            for (const auto& child : body->Get().childEntities)
                if (Ravi::Ecs::EntityProvider* p = child.Get(); p && w.IsAlive(p->entity())) {
                    w.GetPool<ShapeSetComponent>().Remove(p->entity());
                    w.GetPool<ColorSetComponent>().Remove(p->entity());
                    w.GetPool<RenderOrderSetComponent>().Remove(p->entity());
                }
        // The request goes even when the screw has no body, so it is served once and not retried
        // each frame.
        w.GetPool<RefreshColorComponent>().Remove(e);
    });
}

void ColorSwapPunchSystem::OnUpdate(float) {
    ecs::World& w = *world();
    punching.ForEach([&](ecs::Entity e, ScrewComponent& screw, auto&...) {
        // A screw without an animator just skips the punch; its request is still removed.
        if (ScrewAnimator* animator = AnimatorOf(screw)) animator->SetTrigger("Swap");
        w.GetPool<SwapPunchComponent>().Remove(e);
    });
}

// ---- the link ----

void ColorSwapRopeSetSystem::OnAwake() {
    links.Without<SwapRopeSetComponent>();
}

void ColorSwapRopeSetSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& done = w.GetPool<SwapRopeSetComponent>();
    links.ForEach([&](ecs::Entity e, RopeComponent& rope, ColorSwapRopeComponent& colors,
                      SwapTransform& view) {
        // Marked before the steps that can give up, so a link without a view or a carrier is not
        // tried again each frame.
        done.Add(e);
        // Without a ColorSetting both halves of the link, and later both tails, are white.
        const auto colorOf = [&](ColorType c) {
            return colorSetting ? colorSetting->Get(c, ColorReceiverType::Screw) : engine::Color{1, 1, 1, 1};
        };
        if (RopeLine* line = rope.lineRenderer.Get()) {
            line->color = colorOf(colors.color1);
            line->color2 = colorOf(colors.color2);
        }
        // Both screws punch on their animators; the carrier waits hidden for the cut.
        for (auto* end : {rope.end1Transform.Get(), rope.end2Transform.Get()}) {
            // The animators are made ready here because ColorSwapPunchSystem does not create them:
            // it skips a screw that has none.
            engine::GameObject* object = nullptr;
            if (ScrewComponent* screw = ScrewOfBody(w, end, &object)) EnsureScrewAnimator(*object, *screw);
        }
        if (!view) return;
        // The carrier becomes the link's sibling, not its child, so moving the link does not move
        // it; a link with no parent takes it as its own child.
        engine::Transform* root = view->parent(); // the level's root, where the link lives
        engine::GameObject* carrier = BuildSwapCarrier(root ? *root : *view.Get());
        if (!carrier) return;
        const SwapRopeCarrierComponent& c = carrier->GetComponent<SwapRopeCarrierProvider>()->value;
        if (SwapCarrierGlow* g = c.color1.Get()) g->startColor = colorOf(colors.color1);
        if (SwapCarrierGlow* g = c.color2.Get()) g->startColor = colorOf(colors.color2);
        // ColorSwapActorClearSystem finds the carrier through this entry. A link without it is
        // destroyed at the cut, with no flight.
        w.GetPool<SwapLinkCarrierComponent>().Set(e, {Ravi::Ecs::EntityProvider::EntityOf(*carrier)});
    });
}

void SwapCarrierMoveSystem::OnAwake() {
    if (!setting) engine::Log::Warning("SwapCarrierMoveSystem: no Setting injected; carriers fly at 10");
}

void SwapCarrierMoveSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const float speed = setting ? setting->colorSwapSettings.swapCarrierMoveSpeed : 10.f;
    auto& destroy = w.GetPool<DestroyComponent>();
    carriers.ForEach([&](ecs::Entity e, SwapRopeCarrierComponent& c, SwapTransform& view) {
        engine::Transform* target = c.targetTransform.Get();
        // No target means the carrier still waits for a cut. One already marked for destruction is
        // skipped too, so its arrival does not sound twice.
        if (!target || !view || destroy.Has(e)) return;
        // The target's position is read anew each frame, so the carrier follows a screw that
        // moves.
        const engine::Vec3 at = view->position(), to = target->position();
        const engine::Vec3 d = to - at;
        const float left = engine::Length(d.xy());
        const float step = speed * deltaTime;
        // Speed 10 and a frame of 0.02 give a step of 0.2: with 1 unit left it covers a fifth of
        // the way, with 0.15 left it lands exactly on the screw. Taking the landing branch at zero
        // distance also avoids dividing by zero.
        view->SetPosition(left <= step ? to : at + d * (step / left));
        if (engine::Length((to - view->position()).xy()) > kArrived) return;
        common::RequestAudio(w, common::AudioType::RopeBreak);
        // The link may have gone during the flight; the sound and the carrier's own end do not
        // depend on it.
        if (RopeProvider* link = c.ropeProvider.Get(); link && w.IsAlive(link->entity()))
            destroy.Set(link->entity(), {0});
        destroy.Set(e, {0});
    });
}

// ---- the link's colour switch ----

void SwapRopeColorSwitchSystem::OnAwake() {
    // A trigger on a link at rest belongs to this query, one on a link in mid-switch to restarted.
    triggered.Without<SwitchColorsComponent>();
    // Leaves out switches that have already read their line, so the start and target values are
    // chosen once per run.
    starting.Without<BlockCached>();
}

// Takes a link through its stages in order: start or restart, read the line, then advance. The
// commits between the stages let the next query see the components just added or removed, so a new
// switch can begin to fade in the same frame.
void SwapRopeColorSwitchSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    auto& switches = w.GetPool<SwitchColorsComponent>();
    auto& triggers = w.GetPool<SwitchColorsTriggerComponent>();
    auto& cached = w.GetPool<BlockCached>();
    bool changed = false;
    triggered.ForEach([&](ecs::Entity e, auto&...) {
        switches.Set(e, {});
        triggers.Remove(e);
        changed = true;
    });
    if (changed) w.Commit();
    changed = false;
    // Resetting the switch and dropping its BlockCached mark sends the link through the reading
    // stage again, with its timer back at 0.
    restarted.ForEach([&](ecs::Entity e, auto&...) {
        switches.Get(e) = {};
        cached.Remove(e);
        triggers.Remove(e);
        changed = true;
    });
    if (changed) w.Commit();
    changed = false;
    starting.ForEach([&](ecs::Entity e, RopeComponent& rope, SwitchColorsComponent& s) {
        s.propertyBlock = rope.lineRenderer;
        const RopeLine* line = rope.lineRenderer.Get();
        // A fade runs between the whole values 0 and 1. A line at 0 goes to 1; anything above 0
        // counts as 1 and goes to 0, so a restart at 0.4 runs from 1 to 0. A missing line counts
        // as 0.
        const float v = line ? line->swapValue : 0;
        s.fromValue = v <= 0 ? 0.f : 1.f;
        s.targetValue = v <= 0 ? 1.f : 0.f;
        cached.Add(e);
        changed = true;
    });
    if (changed) w.Commit();
    const float duration = setting ? setting->colorSwapSettings.colorSwitchDuration : 0.5f;
    static const engine::AnimationCurve kStraight;
    const engine::AnimationCurve& curve = setting ? setting->colorSwapSettings.colorSwitchCurve : kStraight;
    running.ForEach([&](ecs::Entity e, RopeComponent&, SwitchColorsComponent& s, BlockCached&) {
        s.timer += deltaTime;
        // A duration of zero or less finishes the switch in its first step instead of dividing by
        // it.
        const float t = duration > 0 ? s.timer / duration : 1.f;
        // Time and curve result are both clamped, so a curve that overshoots cannot push the line
        // outside its two values. With a straight curve, 0.2 of 0.5 seconds gives p = 0.4, and a
        // fade from 1 to 0 stands at 0.6.
        const float p = std::clamp(Curve(curve, std::clamp(t, 0.f, 1.f)), 0.f, 1.f);
        if (RopeLine* line = s.propertyBlock.Get())
            line->swapValue = s.fromValue + (s.targetValue - s.fromValue) * p;
        // Ends when either the curve or the time is complete. The target is written outright
        // because a curve may stop short of 1, and the next switch chooses its direction from this
        // value. Removing both components puts the link back at rest, ready for a new trigger.
        if (p >= 1 || t >= 1) {
            if (RopeLine* line = s.propertyBlock.Get()) line->swapValue = s.targetValue;
            switches.Remove(e);
            cached.Remove(e);
        }
    });
}

} // namespace board
