/*
 * Carries a screw from one place to another as a chain of components on its entity, where each
 * step removes one component and sets the next. NewSlotFoundComponent turns into GoToSlotComponent
 * plus ScrewUpDownComponent. The end of the turn out adds UnscrewedComponent, which lets the
 * flight begin as ScrewMoveComponent, and the end of the flight sets ScrewUpDownComponent again,
 * now turning in, until ScrewedComponent closes the chain. The sorting layer and collider systems
 * watch these components from the side and use markers of their own to act once per change.
 * Turning and flight copy their durations from the setting at awake.
 */
#include "board/motion/ScrewMotionSystems.h"

#include "board/look/SortingLayers.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/audio/AudioRequests.h"
#include "common/scene/SmallSystems.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/WorldRenderers.h"

namespace board {
namespace {

using Game::ManagerSystem::SetParentComponent;

// Frame times added up leave rounding crumbs (six frames of 1/60 s fall short of 0.1 s), which
// would cost a whole extra frame: anything within 10 microseconds of an end counts as there.
constexpr float kCrumb = 1e-5f;

// How far along a motion is, 0..1. A motion without a positive duration is over at its first
// step, in the direction it runs.
float Progress(float time, float duration, int direction) {
    // Without this case a zero duration would reach the division, and a turn in would never be
    // reported as finished at 0.
    if (duration <= 0) return direction > 0 ? 1.f : 0.f;
    // Both ends are clamped because time may run past either one: with a duration of 0.1, a time
    // of 0.12 gives 1, -0.01 gives 0 and 0.025 gives 0.25.
    if (time >= duration - kCrumb) return 1;
    if (time <= kCrumb) return 0;
    return time / duration;
}

// e is not clamped, so a curve that leaves 0..1 overshoots the segment on purpose or not; callers
// set the end position themselves.
engine::Vec3 Along(engine::Vec3 from, engine::Vec3 to, float e) {
    return from + (to - from) * e;
}

// Null when the body provider is gone. Callers then skip the pose but still advance the motion, so
// the screw's state does not get stuck.
ScrewBodyComponent* BodyOf(const ScrewComponent& screw) {
    ScrewBodyProvider* provider = screw.bodyProvider.Get();
    return provider ? &provider->Get() : nullptr;
}

void SetSortingLayer(std::initializer_list<engine::Handle<engine::SpriteRenderer>> renderers, int layer) {
    for (const auto& r : renderers)
        if (engine::SpriteRenderer* renderer = r.Get()) renderer->sortingLayer = layer;
}

// Falls back to the member initialisers of ScrewMotionTuning when setting is null; the system name
// serves the warning alone.
ScrewMotionTuning TuningOf(const Setting* setting, const char* system) {
    if (setting) return ScrewMotionTuning::From(*setting);
    engine::Log::Warning(std::string(system) +
                         ": no Setting injected; screws move with the default durations and flat curves");
    return {};
}

} // namespace

// The values are matched to the struct by position, and several are plain floats: reordering the
// fields there without reordering them here compiles and mixes up the durations.
ScrewMotionTuning ScrewMotionTuning::From(const Setting& s) {
    return {s.screwBodyUnscrewOffset, s.screwUnscrewDuration, s.screwUnscrewCurve,
            s.screwMoveDuration,      s.screwMoveCurve,       s.ropeFailMoveDuration};
}

// ---- move start ----

void ScrewDisplacementPrepareSystem::OnAwake() {
    // The exclusions keep the passes apart: a screw on a holding slot is left to leavingHolding,
    // and plain passes over rope screws. A rope screw elsewhere with neither UnblockedComponent
    // nor ConnectablePullingComponent matches no pass and keeps its reservation.
    ropeUnblocked.Without<PlacedOnGemericSlotComponent>();
    ropePulled.Without<PlacedOnGemericSlotComponent>();
    plain.Without<ConnectableComponent>().Without<PlacedOnGemericSlotComponent>();
}

void ScrewDisplacementPrepareSystem::OnUpdate(float) {
    ecs::World& w = *world();
    ropeUnblocked.ForEach([&](ecs::Entity e, auto&...) {
        Start(e);
        common::RequestAudio(w, common::AudioType::ScrewClickedSuccess);
    });
    // A pulled screw starts without requesting the click sound, as does one leaving a holding slot
    // below.
    ropePulled.ForEach([&](ecs::Entity e, auto&...) { Start(e); });
    plain.ForEach([&](ecs::Entity e, auto&...) {
        Start(e);
        common::RequestAudio(w, common::AudioType::ScrewClickedSuccess);
    });
    // A waiting screw frees its holding slot as its move starts, before it has left.
    auto& occupied = w.GetPool<SlotOccupiedComponent>();
    auto& onHolding = w.GetPool<PlacedOnGemericSlotComponent>();
    leavingHolding.ForEach(
        [&](ecs::Entity e, ScrewComponent&, NewSlotFoundComponent&, PlacedOnGemericSlotComponent& placed) {
            // The old placement must go before Start: when the new slot is generic too, Start sets
            // the same component again, and a later removal would wipe the new placement.
            occupied.Remove(placed.occupiedSlotEntity);
            onHolding.Remove(e);
            Start(e);
        });
}

void ScrewDisplacementPrepareSystem::Start(ecs::Entity screw) {
    ecs::World& w = *world();
    // Taken by value, since the component itself is removed further down.
    const NewSlotFoundComponent slot = w.GetPool<NewSlotFoundComponent>().Get(screw);
    if (slot.generic)
        w.GetPool<PlacedOnGemericSlotComponent>().Set(screw, {slot.newSlotEntity});
    else
        w.GetPool<PlacedOnColorSlotComponent>().Set(screw, {slot.newSlotEntity});
    w.GetPool<ScrewUpDownComponent>().Set(screw, {0, +1});
    // The target waits here during the turn out; ScrewRearrangementSystem picks it up once the
    // screw is fully out.
    w.GetPool<GoToSlotComponent>().Set(screw, {slot.newSlotEntity, slot.newSlotTransform, slot.generic});
    w.GetPool<NewSlotFoundComponent>().Remove(screw);
    // Committing per screw lets the later passes of this step see the reservation gone, so a screw
    // just put on a generic slot is not taken for one that is leaving it.
    w.Commit();
}

// ---- turning out and in ----

void ScrewUnscrewSystem::OnAwake() {
    tuning_ = TuningOf(setting.get(), "ScrewUnscrewSystem");
}

void ScrewUnscrewSystem::OnUpdate(float deltaTime) {
    // The resting states end here, one step after a turn was requested: ScrewedComponent when
    // turning out, UnscrewedComponent when turning in. UnscrewedComponent therefore stays on
    // through the whole flight.
    leavingScrewed.RemoveComponentForAll<ScrewedComponent>();
    arrivingUnscrewed.RemoveComponentForAll<UnscrewedComponent>();

    ecs::World& w = *world();
    auto& upDown = w.GetPool<ScrewUpDownComponent>();
    auto& unscrewed = w.GetPool<UnscrewedComponent>();
    auto& screwed = w.GetPool<ScrewedComponent>();
    turning.ForEach([&](ecs::Entity e, ScrewComponent& screw, ScrewUpDownComponent& turn) {
        // One clock serves both ways. Turning out counts up from 0; turning in counts down from
        // the full duration, so 0.1 less a frame of 0.02 gives 0.08 and t = 0.8, and the same
        // curve plays backwards.
        turn.time += deltaTime * static_cast<float>(turn.screwDirection);
        const float t = Progress(turn.time, tuning_.unscrewDuration, turn.screwDirection);
        const float eased = tuning_.unscrewCurve.Evaluate(t);
        if (ScrewBodyComponent* body = BodyOf(screw)) {
            if (engine::Transform* b = body->bodyTransform.Get())
                b->SetLocalPosition(tuning_.bodyUnscrewOffset * eased);
            if (engine::Transform* p = body->patternTransform.Get()) p->SetLocalRotation(eased * 720.f);
            // The shaft grows from kShaftScrewedInScale at eased 0 to its full length at eased 1.
            if (engine::Transform* s = body->shaftTransform.Get())
                s->SetLocalScale({1, kShaftScrewedInScale + (1 - kShaftScrewedInScale) * eased, 1});
        }
        // The direction has to be tested along with t: a turn out may still stand at 0 after a
        // frame of no length, and t alone would take it for screwed in.
        if (turn.screwDirection > 0 && t >= 1) {
            upDown.Remove(e);
            unscrewed.Add(e);
        } else if (turn.screwDirection < 0 && t <= 0) {
            upDown.Remove(e);
            screwed.Add(e);
        }
    });
}

// ---- flight ----

void ScrewRearrangementSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& moves = w.GetPool<ScrewMoveComponent>();
    auto& parents = w.GetPool<SetParentComponent>();
    auto& goTo = w.GetPool<GoToSlotComponent>();
    ready.ForEach([&](ecs::Entity e, GoToSlotComponent& target, UnscrewedComponent&, TransformView& view) {
        engine::Transform* screw = view.Get();
        // GoToSlotComponent is kept in this case, so the screw is tried again at the next step.
        if (!screw) return;
        const engine::Vec3 from = screw->position();
        if (engine::Transform* slot = target.targetSlotTransform.Get()) {
            // The slot's position is read once, here; a slot that moves during the flight is not
            // followed.
            moves.Set(e, {slot->position(), from, 0});
            parents.Set(e, {slot});
        } else {
            engine::Log::Error("ScrewRearrangementSystem: the slot a screw was leaving for is gone; it turns "
                               "back in where it is");
            // A flight from a point to itself still runs its full time and then turns the screw
            // in, so the chain ends normally instead of leaving the screw out.
            moves.Set(e, {from, from, 0});
        }
        // UnscrewedComponent remains during the flight, so a target left in place would match
        // again and restart the move at the next step.
        goTo.Remove(e);
    });
}

void ScrewMoveSystem::OnAwake() {
    tuning_ = TuningOf(setting.get(), "ScrewMoveSystem");
}

void ScrewMoveSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    auto& moves = w.GetPool<ScrewMoveComponent>();
    auto& upDown = w.GetPool<ScrewUpDownComponent>();
    flying.ForEach([&](ecs::Entity e, ScrewMoveComponent& move, TransformView& view) {
        move.time += deltaTime;
        const float t = Progress(move.time, tuning_.moveDuration, +1);
        engine::Transform* screw = view.Get();
        if (t < 1) {
            if (screw)
                screw->SetPosition(
                    Along(move.initPosition, move.targetPosition, tuning_.moveCurve.Evaluate(t)));
            return;
        }
        // Sets the exact target, whatever value the curve ends on.
        if (screw) screw->SetPosition(move.targetPosition);
        moves.Remove(e);
        // Turns in from the fully-out pose.
        upDown.Set(e, {tuning_.unscrewDuration, -1});
    });

    auto& hops = w.GetPool<ScrewCurvedMoveComponent>();
    hopping.ForEach([&](ecs::Entity e, ScrewComponent& screw, ScrewCurvedMoveComponent& hop) {
        hop.time += deltaTime;
        const float t = Progress(hop.time, tuning_.ropeFailMoveDuration, +1);
        ScrewBodyComponent* body = BodyOf(screw);
        // The hop moves the body provider's object and leaves the screw's own transform where it
        // is.
        engine::Transform* bodyObject = screw.bodyProvider ? &screw.bodyProvider->transform() : nullptr;
        if (t < 1) {
            if (bodyObject)
                bodyObject->SetPosition(Along(hop.initPosition, hop.targetPosition, hop.curve.Evaluate(t)));
            return;
        }
        if (body) SetSortingLayer({body->pattern, body->top}, SortingLayers::Default);
        // A hop ends where it began, even if its curve does not come back to 0.
        if (bodyObject) bodyObject->SetPosition(hop.initPosition);
        hops.Remove(e);
    });
}

// ---- sorting layer ----

void ScerwLayerIncreaseSystem::OnAwake() {
    // MovedTopLayer remembers that a screw is raised: raising skips screws that have it, and
    // lowering needs it. In flight there is no ScrewUpDownComponent, so neither pass matches and
    // the screw stays on top.
    raising.Without<MovedTopLayer>();
}

void ScerwLayerIncreaseSystem::OnUpdate(float) {
    auto& top = world()->GetPool<MovedTopLayer>();
    // Both passes see the state at the start of the step: a raise is committed only afterwards.
    raising.ForEach([&](ecs::Entity e, ScrewComponent& screw, ScrewUpDownComponent& turn) {
        if (turn.screwDirection < 0) return;
        if (ScrewBodyComponent* body = BodyOf(screw))
            SetSortingLayer({body->top, body->shaft, body->pattern}, SortingLayers::Unscrewed);
        top.Add(e);
    });
    lowering.ForEach([&](ecs::Entity e, ScrewComponent& screw, ScrewUpDownComponent& turn, MovedTopLayer&) {
        if (turn.screwDirection > 0) return;
        if (ScrewBodyComponent* body = BodyOf(screw))
            SetSortingLayer({body->top, body->shaft, body->pattern}, SortingLayers::Default);
        top.Remove(e);
    });
}

// ---- move mark ----

void SelectedSuccessCheckSystem::OnAwake() {
    // A rope partner that is merely dragged along leaves no mark of its own.
    moved.Without<ConnectablePullingComponent>();
    madeMarks_.reserve(kReservedMarks);
}

void SelectedSuccessCheckSystem::OnUpdate(float) {
    ecs::World& w = *world();
    marks.RemoveComponentForAll<SelectedMovedComponent>();
    // A mark is all there is on its entity; the entity goes with it rather than linger empty.
    for (ecs::Entity e : madeMarks_)
        w.RemoveEntity(e);
    madeMarks_.clear();
    auto& mark = w.GetPool<SelectedMovedComponent>();
    moved.ForEach([&](ecs::Entity, auto&...) {
        const ecs::Entity e = w.CreateEntity();
        mark.Add(e);
        // Remembered so that the next step can remove the entity as well as its component.
        madeMarks_.push_back(e);
    });
}

// ---- collider ----

void ScrewColliderSystem::OnAwake() {
    // The marker limits switching on to screws whose collider is off. turningIn does not test the
    // direction: a screw turning out normally still has the marker and is passed over.
    screwedIn.Without<ScrewColliderEnabledComponent>();
    turningIn.Without<ScrewColliderEnabledComponent>();
}

void ScrewColliderSystem::Switch(ScrewComponent& screw, bool on) {
    // A missing collider is warned about once per system, not once per screw.
    if (auto* collider = engine::ComponentAs<engine::Behaviour>(screw.collider.Get())) {
        collider->SetEnabled(on);
    } else if (!missingLogged_) {
        engine::Log::Warning("ScrewColliderSystem: a screw has no collider to switch; its panel's pin and "
                             "the cover tests cannot follow its moves");
        missingLogged_ = true;
    }
}

void ScrewColliderSystem::OnUpdate(float) {
    auto& enabled = world()->GetPool<ScrewColliderEnabledComponent>();
    const auto on = [&](ecs::Entity e, ScrewComponent& screw, auto&...) {
        Switch(screw, true);
        // The marker changes even if there was no collider to switch, so the same screw is not
        // tried again each frame.
        enabled.Add(e);
    };
    screwedIn.ForEach(on);
    turningIn.ForEach(on);
    out.ForEach([&](ecs::Entity e, ScrewComponent& screw, auto&...) {
        Switch(screw, false);
        enabled.Remove(e);
    });
}

} // namespace board
