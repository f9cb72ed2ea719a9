/*
 * Takes a rope from two linked screws to its break, through systems that pass their state along in
 * components. Spawning joins a pair with one rope entity, and building hangs physics links between
 * its ends, or gives a colour-swap pair a straight two-point line. When a rope screw holds a
 * reserved slot, a cover request goes to its partner, and the result step, which has to run after
 * the answer, lets both go or gives the slot back. Screws arriving in slots wear down the rope's
 * health until it snaps. Marker components keep the one-time steps from repeating.
 */
#include "board/rope/RopeSystems.h"

#include "board/colorswap/ColorSwapProviders.h"
#include "board/look/SortingLayers.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/LevelRoot.h"
#include "board/rope/RopeLook.h"
#include "board/rope/RopeProviders.h"
#include "common/audio/AudioRequests.h"
#include "common/haptics/HapticSystem.h"
#include "common/scene/LayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WorldRenderers.h"
#include "engine/physics/HangingLinks.h"
#include "engine/physics/PhysicsComponents.h"

#include <cmath>

namespace board {

namespace {

using Game::ManagerSystem::DestroyComponent;

// The rope's own order inside the layer of the screw that made it; its line draws one above.
constexpr int kRopeOrderOffset = 100;
// How high a refused rope screw hops, in world units.
constexpr float kHopHeight = 2;

// The body a rope end hangs from: the screw body, or the screw itself when it has none.
engine::Transform* BodyTransform(const ScrewComponent& screw, engine::Transform& fallback) {
    ScrewBodyProvider* body = screw.bodyProvider.Get();
    return body ? &body->transform() : &fallback;
}

// Null stands for a dead entity, one without a RopeTransform, or an empty reference, so the spawn
// code needs a single test before it uses the position of the other screw.
engine::Transform* ViewOf(ecs::World& w, ecs::Entity e) {
    auto& views = w.GetPool<RopeTransform>();
    return w.IsAlive(e) && views.Has(e) ? views.Get(e).Get() : nullptr;
}

// A missing provider and a dead entity both come back as the empty Entity, which the tap systems
// test as false.
ecs::Entity PartnerOf(ecs::World& w, const ConnectableComponent& rope) {
    ConnectableProvider* partner = rope.connectableProvider.Get();
    const ecs::Entity e = partner ? partner->entity() : ecs::Entity{};
    return w.IsAlive(e) ? e : ecs::Entity{};
}

// The partner may not move at all: the tap would be refused on it too.
bool HeldInPlace(ecs::World& w, ecs::Entity e) {
    // One marker is enough. ShutterBlockedComponent comes and goes as shutters flip, so the same
    // partner can be held on one tap and free on a later one.
    return w.GetPool<IceComponent>().Has(e) || w.GetPool<ScrewLockComponent>().Has(e) ||
           w.GetPool<SlaveComponent>().Has(e) || w.GetPool<ShutterBlockedComponent>().Has(e);
}

// Gives the reserved slot back; the screw keeps its place.
void Release(ecs::World& w, ecs::Entity screw, const NewSlotFoundComponent& slot) {
    // Both halves have to go: a slot still marked occupied would stay taken with no screw coming,
    // and a reservation left on the screw would bring it back into the reserved queries on the
    // next update.
    if (w.IsAlive(slot.newSlotEntity)) w.GetPool<SlotOccupiedComponent>().Remove(slot.newSlotEntity);
    w.GetPool<NewSlotFoundComponent>().Remove(screw);
}

} // namespace

// ---- render order ----

void RopeRenderOrderSystem::OnAwake() {
    ropes.Without<RenderOrderSetComponent>();
}

void RopeRenderOrderSystem::OnUpdate(float) {
    auto& done = world()->GetPool<RenderOrderSetComponent>();
    ropes.ForEach([&](ecs::Entity e, RopeComponent& rope) {
        // With a layer order of 200, MakeRope stores 300 and the line gets 301. The rope is marked
        // done afterwards, so a later change of renderOrder does not reach the line.
        if (RopeLine* line = rope.lineRenderer.Get()) line->sortingOrder = rope.renderOrder + 1;
        done.Add(e);
    });
}

// ---- spawn ----

void RopeSpawnSystem::OnAwake() {
    // SpawnRope marks just the screw it was called for. The partner stays in this query and is
    // turned away by its connected flag.
    ropeScrews.Without<RopeSpawnedComponent>();
    swapScrews.Without<SwapActorConnected>();
}

void RopeSpawnSystem::OnUpdate(float) {
    ropeScrews.ForEach([&](ecs::Entity e, ScrewComponent&, ConnectableComponent& own,
                           LayerTargetComponent& layer, RopeTransform& view) {
        // If A is visited first, the flag is set on A and B together, so B makes no second rope
        // later in the same pass. A screw whose view is still empty is left unmarked and tried
        // again on the next update.
        if (!own.connected && view) SpawnRope(e, own, layer, *view.Get());
    });
    auto& linked = world()->GetPool<SwapActorConnected>();
    swapScrews.ForEach([&](ecs::Entity e, ScrewComponent&, ColorSwapActorComponent& own,
                           LayerTargetComponent& layer, ColorTargetComponent& color, RopeTransform& view) {
        // The mate of a pair linked earlier in this pass is still in the pass.
        if (!linked.Has(e) && view) SpawnSwapRope(e, own, layer, color, *view.Get());
    });
}

namespace {

// A rope of the kind between the bodies of two screws, made by the first and sorted by its layer.
RopeProvider* MakeRope(ecs::World& w, bool swapKind, ecs::Entity screw, engine::Transform& at,
                       ecs::Entity other, engine::Transform& otherAt, const LayerTargetComponent& layer) {
    engine::GameObject* object = BuildRope(LevelRoot(at), swapKind);
    if (!object) return nullptr;
    auto* provider = object->GetComponent<RopeProvider>();
    RopeComponent& rope = provider->value;
    // One point for each screw: ConnectableClearSystem takes the health from 2 to 1 to 0 as the
    // two arrive, and RopeBreakSystem acts at 0. Swap ropes get the same value, but the break
    // query leaves them out.
    rope.health = 2;
    // The ends are chosen once, here. A screw that has no body at this moment keeps its own
    // transform as the rope's end.
    rope.end1Transform = BodyTransform(w.GetPool<ScrewComponent>().Get(screw), at);
    rope.end2Transform = BodyTransform(w.GetPool<ScrewComponent>().Get(other), otherAt);
    rope.renderOrder = common::LayerData::GetOrder(layer.layer) + kRopeOrderOffset;
    // Switched on last, so that whatever reacts to the activation finds health, ends and order
    // already filled in.
    object->SetActive(true);
    return provider;
}

} // namespace

// Checks the partner fully before anything is made, because the rope's provider and the connected
// flag are written to both screws and the partner must have a component to hold them.
void RopeSpawnSystem::SpawnRope(ecs::Entity screw, ConnectableComponent& own,
                                const LayerTargetComponent& layer, engine::Transform& at) {
    ecs::World& w = *world();
    const ecs::Entity partner = PartnerOf(w, own);
    engine::Transform* partnerView = ViewOf(w, partner);
    if (!partnerView || !w.GetPool<ScrewComponent>().Has(partner) ||
        !w.GetPool<ConnectableComponent>().Has(partner)) {
        engine::Log::Error("RopeSpawnSystem: rope screw '" + at.gameObject().name() +
                           "' has no partner screw with a rope of its own; it plays as a plain screw");
        // Without the component the screw no longer matches the rope queries, so the error is not
        // repeated each frame and a tap does not wait for a partner. The reference own points into
        // this pool and must not be used after the removal.
        w.GetPool<ConnectableComponent>().Remove(screw);
        return;
    }
    RopeProvider* rope = MakeRope(w, false, screw, at, partner, *partnerView, layer);
    // Neither screw has been marked yet, so a rope that could not be made is tried again on the
    // next update.
    if (!rope) return;
    ConnectableComponent& other = w.GetPool<ConnectableComponent>().Get(partner);
    // Both screws share one provider, so either can arrive first and still lower the same health.
    own.ropeProvider = other.ropeProvider = rope;
    own.connected = other.connected = true;
    w.GetPool<RopeSpawnedComponent>().Add(screw);
}

void RopeSpawnSystem::SpawnSwapRope(ecs::Entity screw, ColorSwapActorComponent& own,
                                    const LayerTargetComponent& layer, const ColorTargetComponent& color,
                                    engine::Transform& at) {
    ecs::World& w = *world();
    ColorSwapActorProvider* mateProvider = own.mate.Get();
    const ecs::Entity mate = mateProvider ? mateProvider->entity() : ecs::Entity{};
    engine::Transform* mateView = ViewOf(w, mate);
    auto& actors = w.GetPool<ColorSwapActorComponent>();
    if (!mateView || !actors.Has(mate) || !w.GetPool<ScrewComponent>().Has(mate)) {
        engine::Log::Error("RopeSpawnSystem: colour-swap screw '" + at.gameObject().name() +
                           "' has no mate screw; it is linked to nothing");
        // Marked as connected although nothing was linked: the marker takes the screw out of
        // swapScrews, which keeps the error from being logged on each update.
        w.GetPool<SwapActorConnected>().Add(screw);
        return;
    }
    RopeProvider* rope = MakeRope(w, true, screw, at, mate, *mateView, layer);
    if (!rope) return;
    // A mate without a colour of its own takes this screw's colour, so both ends of the link then
    // match.
    const ColorType mateColor = w.GetPool<ColorTargetComponent>().Has(mate)
                                    ? w.GetPool<ColorTargetComponent>().Get(mate).colorType
                                    : color.colorType;
    // This component decides the rope's kind from here on. It has to be set before RopeBuildSystem
    // visits the rope, or the rope would be hung with physics links, and it also keeps the rope
    // out of RopeBreakSystem.
    if (w.IsAlive(rope->entity()))
        w.GetPool<ColorSwapRopeComponent>().Set(rope->entity(), {color.colorType, mateColor});
    own.ropeProvider = actors.Get(mate).ropeProvider = rope;
    w.GetPool<SwapActorConnected>().Add(screw);
    // The screw visited first becomes the master; the mate gets the connected marker alone, so a
    // pair has one master.
    w.GetPool<ColorSwapMasterComponent>().Add(screw);
    w.GetPool<SwapActorConnected>().Add(mate);
}

// ---- build ----

void RopeBuildSystem::OnAwake() {
    // ColorSwapRopeComponent splits the ropes between the two queries, so a rope goes through one
    // of the two builds and not both.
    ropes.Without<RopeBuiltComponent>().Without<ColorSwapRopeComponent>();
    swapRopes.Without<RopeBuiltComponent>();
}

void RopeBuildSystem::OnUpdate(float) {
    auto& built = world()->GetPool<RopeBuiltComponent>();
    ropes.ForEach([&](ecs::Entity e, RopeComponent& rope, RopeTransform& view) {
        if (view) Build(rope, *view.Get());
        // Marked even when Build gave up, so a failed build is not retried. Such a rope has empty
        // lists, and RopeBodyUpdateSystem then hands its line zero points.
        built.Add(e);
    });
    swapRopes.ForEach([&](ecs::Entity e, RopeComponent& rope, ColorSwapRopeComponent&) {
        rope.positionCount = 2;
        rope.positions.assign(2, {});
        // The two ends stand in for pieces, so the per-frame copy in RopeBodyUpdateSystem keeps
        // the line stretched straight between the screws as they move.
        rope.pieceTransforms = {rope.end1Transform, rope.end2Transform};
        if (RopeLine* line = rope.lineRenderer.Get()) line->SetPositionCount(2);
        built.Add(e);
    });
}

void RopeBuildSystem::Build(RopeComponent& rope, engine::Transform& at) {
    engine::Transform* end1 = rope.end1Transform.Get();
    engine::Transform* end2 = rope.end2Transform.Get();
    if (!end1 || !end2) {
        engine::Log::Error(
            "RopeBuildSystem: a rope lost one of its screws before it was built; it stays bare");
        return;
    }
    const Setting& s = setting ? *setting : Setting::Defaults();
    // A zero or negative piece length in the setting becomes 0.01, so the number of links is not
    // worked out from a length that cannot fill the distance.
    const float length = std::fmax(s.chainPieceLength, 0.01f);
    const engine::Vec3 p1 = end1->position(), p2 = end2->position();
    const int n = engine::HangingLinkCount(p1, p2, length, s.pieceExtra);

    engine::GameObject* start = BuildRopeHolder(*end1, p1);
    engine::GameObject* end = BuildRopeHolder(*end2, p2);
    if (!start || !end) return;
    start->SetActive(true);
    end->SetActive(true);
    const RopeHolderComponent startHolder = start->GetComponent<RopeHolderProvider>()->value;
    const RopeHolderComponent endHolder = end->GetComponent<RopeHolderProvider>()->value;
    // The holders sit under the rope's ends, not under the rope, so RopeBreakSystem needs their
    // entities to destroy them separately.
    rope.startHolderEntity = Ravi::Ecs::EntityProvider::EntityOf(*start);
    rope.endHolderEntity = Ravi::Ecs::EntityProvider::EntityOf(*end);
    // The start holder only holds the first link; its own hinge has nothing to hold.
    if (auto* joint = startHolder.joint.Get()) joint->SetEnabled(false);

    const auto count = static_cast<std::size_t>(n);
    rope.positionCount = n;
    // The lists get their full size before any link is made, because makePiece writes by index. A
    // piece that could not be made leaves an empty handle in its place, which the drawing step
    // skips.
    rope.positions.assign(count, {});
    rope.pieceTransforms.assign(count, {});
    rope.joints.assign(count, {});
    const auto makePiece = [&](int i) {
        engine::GameObject* piece = BuildRopePiece(at);
        if (!piece) return piece;
        const RopePieceComponent& value = piece->GetComponent<RopePieceProvider>()->value;
        rope.pieceTransforms[static_cast<std::size_t>(i)] = &piece->transform();
        rope.joints[static_cast<std::size_t>(i)] = value.joint;
        return piece;
    };
    engine::HangLinks(p1, p2, length, startHolder.rigidBody.Get(), n, makePiece, endHolder.joint.Get());
    if (RopeLine* line = rope.lineRenderer.Get()) {
        line->SetPositionCount(n);
        line->startAnchor = &start->transform();
        line->endAnchor = &end->transform();
    }
}

// ---- the tap ----

void ConnectablePullSystem::OnAwake() {
    // These exclusions end the pull: once the partner carries MovedTopLayer or a slot marker, it
    // is no longer selected again.
    pulling.Without<SelectedComponent>()
        .Without<MovedTopLayer>()
        .Without<PlacedOnColorSlotComponent>()
        .Without<PlacedOnGemericSlotComponent>();
}

void ConnectablePullSystem::OnUpdate(float) {
    pulling.AddComponentForAll<SelectedComponent>();
}

void ConnectableBlockCheckSystem::OnAwake() {
    // The dragged partner has a ConnectableComponent too and would, on finding its own slot, ask
    // back about the screw that pulled it. The two markers keep out both it and a screw already
    // let go.
    reserved.Without<ConnectablePulledComponent>().Without<ConnectablePullingComponent>();
}

void ConnectableBlockCheckSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& requests = w.GetPool<BlockCheckComponent>();
    reserved.ForEach([&](ecs::Entity, ScrewComponent&, NewSlotFoundComponent&, ConnectableComponent& rope) {
        // The request is put on the partner, not on the tapped screw, and the answer is read there
        // by ConnectableBlockResultSystem as UnblockedComponent.
        if (const ecs::Entity partner = PartnerOf(w, rope)) requests.Add(partner);
    });
}

void ConnectableBlockResultSystem::OnAwake() {
    // Keep this filter the same as in ConnectableBlockCheckSystem. A screw judged here without a
    // request before it would find no answer on its partner and be refused.
    reserved.Without<ConnectablePulledComponent>().Without<ConnectablePullingComponent>();
}

void ConnectableBlockResultSystem::OnUpdate(float) {
    ecs::World& w = *world();
    reserved.ForEach([&](ecs::Entity e, ScrewComponent&, NewSlotFoundComponent& reservation,
                         ConnectableComponent& rope) {
        const ecs::Entity partner = PartnerOf(w, rope);
        if (!partner) {
            // The flag belongs to the system, not to the rope, so a second lost partner lets its
            // screw go without a message.
            if (!missingLogged_)
                engine::Log::Error("ConnectableBlockResultSystem: a rope screw's partner is gone; it leaves "
                                   "on its own");
            missingLogged_ = true;
            w.GetPool<UnblockedComponent>().Add(e);
            w.GetPool<ConnectablePulledComponent>().Add(e);
            return;
        }
        // A copy, because Release removes the component that reservation refers to.
        const NewSlotFoundComponent slot = reservation;
        // Tested before the cover answer, so a held partner refuses the tap even when nothing
        // covers it. No BlockedComponent is added on this path, so the screw does not hop.
        if (HeldInPlace(w, partner)) {
            Release(w, e, slot);
            w.GetPool<Game::ManagerSystem::HapticComponent>().Set(w.CreateEntity(),
                                                                  {common::HapticPreset::HeavyImpact, 0});
            common::RequestAudio(w, common::AudioType::ScrewClickedFail);
            return;
        }
        if (w.GetPool<UnblockedComponent>().Has(partner)) {
            // Say A is tapped and B is free. B is selected as if tapped, and its pulling marker
            // lets ConnectablePullSystem renew that until it leaves; A keeps its reserved slot,
            // and its pulled marker stops it from being judged again.
            w.GetPool<SelectedComponent>().Add(partner);
            w.GetPool<ConnectablePullingComponent>().Add(partner);
            w.GetPool<UnblockedComponent>().Add(e);
            w.GetPool<ConnectablePulledComponent>().Add(e);
            return;
        }
        Release(w, e, slot);
        // Together with SelectedComponent this puts the screw into the query of
        // RopeBlockedAnimationSystem, which makes it hop.
        w.GetPool<BlockedComponent>().Add(e);
    });
}

// ---- after the screw motion ----

void RopeBodyUpdateSystem::OnUpdate(float) {
    ropes.ForEach([&](ecs::Entity, RopeComponent& rope, RopeBuiltComponent&) {
        RopeLine* line = rope.lineRenderer.Get();
        if (!line) return;
        // The shortest of the three counts bounds the loop and the span, so a line and lists of
        // different sizes are not read past their ends. A piece that has gone keeps its last known
        // position.
        const std::size_t n = std::min({static_cast<std::size_t>(line->positionCount()),
                                        rope.positions.size(), rope.pieceTransforms.size()});
        for (std::size_t i = 0; i < n; ++i)
            if (engine::Transform* piece = rope.pieceTransforms[i].Get())
                rope.positions[i] = piece->position();
        line->SetPositions({rope.positions.data(), n});
    });
}

void ConnectableClearSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& ropes = w.GetPool<ConnectableComponent>();
    const auto screwedIn = [&](ecs::Entity e, auto&, ConnectableComponent& rope, auto&...) {
        if (!ropes.Has(e)) return; // already counted from its other slot kind
        // The health has to be lowered before the removal below, since rope refers into the pool
        // the component is removed from.
        if (RopeProvider* provider = rope.ropeProvider.Get()) --provider->Get().health;
        ropes.Remove(e);
        w.GetPool<RopeSpawnedComponent>().Remove(e);
        w.GetPool<ConnectablePulledComponent>().Remove(e);
        w.GetPool<ConnectablePullingComponent>().Remove(e);
    };
    inColorSlot.ForEach(screwedIn);
    inHoldingSlot.ForEach(screwedIn);
}

void RopeBreakSystem::OnAwake() {
    // A broken rope lives on for two seconds with no health left. Leaving out ropes with a
    // DestroyComponent stops it from snapping and sounding again on each update in that time.
    ropes.Without<ColorSwapRopeComponent>().Without<DestroyComponent>();
}

void RopeBreakSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& destroy = w.GetPool<DestroyComponent>();
    ropes.ForEach([&](ecs::Entity e, RopeComponent& rope) {
        if (rope.health > 0) return;
        const auto endAt = [](const engine::Handle<engine::Transform>& end) {
            engine::Transform* t = end.Get();
            return t ? t->position() : engine::Vec3{};
        };
        if (RopeLine* line = rope.lineRenderer.Get())
            line->Snap(endAt(rope.end1Transform), endAt(rope.end2Transform));
        // A rope that stayed bare has no holders; its empty entities fail the IsAlive test.
        for (ecs::Entity holder : {rope.startHolderEntity, rope.endHolderEntity})
            if (w.IsAlive(holder)) destroy.Set(holder, {0});
        common::RequestAudio(w, common::AudioType::RopeBreak);
        destroy.Set(e, {2});
    });
}

void RopeBlockedAnimationSystem::OnAwake() {
    if (!setting)
        engine::Log::Warning(
            "RopeBlockedAnimationSystem: no Setting injected; a refused rope screw hops flat");
}

void RopeBlockedAnimationSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& hops = w.GetPool<ScrewCurvedMoveComponent>();
    refused.ForEach([&](ecs::Entity e, ScrewComponent& screw, auto&...) {
        ScrewBodyProvider* body = screw.bodyProvider.Get();
        if (!body) return;
        ScrewBodyComponent& parts = body->Get();
        for (auto* r : {parts.top.Get(), parts.pattern.Get()})
            if (r) r->sortingLayer = SortingLayers::Unscrewed;
        const engine::Vec3 from = body->transform().position();
        ScrewCurvedMoveComponent hop;
        hop.initPosition = from;
        // The hop is measured from where the body is now: from y 1.5 it aims at 3.5, and the curve
        // from the setting shapes the way.
        hop.targetPosition = from + engine::Vec3{0, kHopHeight, 0};
        if (setting) hop.curve = setting->ropeFailMoveCurve;
        hops.Set(e, std::move(hop));
    });
}

} // namespace board
