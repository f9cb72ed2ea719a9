/*
 * Takes the colour boxes from the level's list to their slide off the board, opening them in list
 * order. One shared counter, the order in ActiveSlotModuleComponent, names the open box, and tags
 * carry a box from step to step: ModuleReady ends its building, Active opens its slots,
 * ModuleOccupied starts the box change. Slides are components set on a box and played by
 * ModuleMoveSystem. The extra box is the next box in line opened early, and becomes a plain box
 * again when the one before it is done. Building must run as create, set-up, resize, order,
 * because the last step's tag shuts out the two before it.
 */
#include "board/boxes/BoxSystems.h"

#include "board/boxes/BoxComponents.h"
#include "board/boxes/BoxLook.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/audio/AudioRequests.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"

#include <algorithm>

namespace board {

namespace {

using Game::ManagerSystem::LevelDataComponent;
using Game::ManagerSystem::ScreenLimitComponent;

// Where the box-change slides go; the row anchor is expected at height 8, depth 0.
constexpr engine::Vec3 kLeavePosition{20, 8, 0};
constexpr float kRowHeight = 8;
// How far left of the screen's left edge every box starts.
constexpr float kStartOffset = 4;

const Setting& SettingOrDefault(const Ravi::Ecs::Inject<Setting>& setting) {
    return setting ? *setting : Setting::Defaults();
}

float ScreenLeft(Ravi::Ecs::Query<ScreenLimitComponent>& limits, ecs::World& world) {
    const ecs::Entity e = limits.FirstOrDefault();
    return e ? world.GetPool<ScreenLimitComponent>().Get(e).minCorner.x : 0.f;
}

// Falls back to 0, the value the counter also starts with, so the first box in the list counts as
// the open one even when no counter entity is found.
int ActiveOrder(Ravi::Ecs::Query<ActiveSlotModuleComponent>& actives, ecs::World& world) {
    const ecs::Entity e = actives.FirstOrDefault();
    return e ? world.GetPool<ActiveSlotModuleComponent>().Get(e).order : 0;
}

ecs::Entity SlotEntity(const engine::Handle<ColorSlotProvider>& slot) {
    ColorSlotProvider* p = slot.Get();
    return p ? p->entity() : ecs::Entity{};
}

// Opens or closes a box's slots by tagging the slot entities, which are reached through their
// providers. A slot whose provider or entity is gone is skipped, so the rest of the box still
// changes.
void SetSlotsReady(ecs::World& world, const ColorSlotModuleComponent& box, bool ready) {
    auto& pool = world.GetPool<SlotReadyComponent>();
    for (const auto& slot : box.childSlotProviders) {
        const ecs::Entity e = SlotEntity(slot);
        if (!world.IsAlive(e)) continue;
        if (ready)
            pool.Add(e);
        else
            pool.Remove(e);
    }
}

// The box's tag and its slots' tags go on together here and come off together in
// SlotModuleDeactivateSystem; keep the two in step.
void Activate(ecs::World& world, ecs::Entity box, const ColorSlotModuleComponent& module) {
    world.GetPool<ActiveComponent>().Add(box);
    SetSlotsReady(world, module, true);
}

// A box slide from where the box stands now.
ModuleMoveComponent SlideFrom(const BoxTransform& transform, engine::Vec3 target) {
    // World position, because ModuleMoveSystem writes the slide back with SetPosition. A box
    // without a transform slides from the origin.
    const engine::Vec3 from = transform ? transform->position() : engine::Vec3{};
    return {from, target, 0};
}

// Not clamped: a curve that overshoots 1 carries the box past its target.
engine::Vec3 Along(engine::Vec3 a, engine::Vec3 b, float e) {
    return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e};
}

// A slide's progress; a slide without length is done at once.
float Progress(float time, float duration) {
    // Also keeps the division below away from a zero duration.
    if (duration <= 0) return 1;
    return std::clamp(time / duration, 0.f, 1.f);
}

} // namespace

// ---- build -------------------------------------------------------------------------------------

void SlotModuleCreateSystem::OnAwake() {
    levels.With<LevelDataInjectedComponent>().Without<ModulesCreatedComponent>();
}

void SlotModuleCreateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    levels.ForEach([&](ecs::Entity level, LevelDataComponent& data) {
        // Tagged before the checks below, so a level without a list or an anchor is passed over
        // once and not tried, or logged, again on each update.
        w.GetPool<ModulesCreatedComponent>().Add(level);
        if (!data.slotModules) return;
        const ecs::Entity row = rows.FirstOrDefault();
        engine::Transform* anchor = row ? w.GetPool<BoxTransform>().Get(row).Get() : nullptr;
        if (!anchor) {
            engine::Log::Error("SlotModuleCreateSystem: the level has no box row anchor; no box was made");
            return;
        }
        const auto& list = *data.slotModules;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ColorSlotModuleComponent box;
            box.colorType = list[i].colorType;
            box.slotCount = list[i].slotCount;
            box.screwShapes = list[i].shapes;
            // The list index becomes the box's order, which the counter, the extra box and the box
            // change all compare against.
            box.order = static_cast<int>(i);
            InstantiateColorSlotModule(*anchor, box);
        }
    });
}

void SlotModuleSetupSystem::OnAwake() {
    // Set-up can meet the same box on several updates, until SlotModuleOrderSystem adds
    // ModuleReadyComponent; it has to see the box before that tag does, or the box stays without
    // slots.
    boxes.Without<ModuleReadyComponent>();
}

void SlotModuleSetupSystem::OnUpdate(float) {
    boxes.ForEach([&](ecs::Entity, ColorSlotModuleComponent& box, ColorTargetComponent& color) {
        color.colorType = box.colorType;
        engine::Transform* parent = box.slotParent.Get();
        // Slots already in the list mean an earlier pass made them; without this check a second
        // pass would double them.
        if (!parent || !box.childSlotProviders.empty()) return;
        for (int i = 0; i < box.slotCount; ++i) {
            ColorSlotComponent slot;
            slot.receivingColor = box.colorType;
            slot.order = i;
            // A shape list shorter than slotCount is logged and the slot keeps its default shape.
            // With 2 shapes for 3 slots, slot 2 becomes Phillips.
            if (static_cast<std::size_t>(i) < box.screwShapes.size()) {
                slot.shape = box.screwShapes[static_cast<std::size_t>(i)];
            } else {
                engine::Log::Error("SlotModuleSetupSystem: box " + std::to_string(box.order) + " has " +
                                   std::to_string(box.screwShapes.size()) + " shapes for " +
                                   std::to_string(box.slotCount) + " slots; slot " + std::to_string(i) +
                                   " takes Phillips");
            }
            engine::GameObject* made = InstantiateColorSlot(*parent, slot);
            // A failed slot still takes its place in the list as null, so the list index stays
            // equal to the slot's order, which the resize step uses to place it.
            box.childSlotProviders.push_back(made ? made->GetComponent<ColorSlotProvider>() : nullptr);
        }
    });
}

void SlotModuleResizeSystem::OnAwake() {
    boxes.Without<ModuleReadyComponent>();
}

void SlotModuleResizeSystem::OnUpdate(float) {
    const Setting& s = SettingOrDefault(setting);
    boxes.ForEach([&](ecs::Entity, ColorSlotModuleComponent& box) {
        const int n = box.slotCount;
        // The width follows slotCount, not the number of slots really made. Panel and lid both
        // take it and keep their own heights.
        const float w = s.baseWidth + s.slotWidth * static_cast<float>(n);
        for (engine::SpriteRenderer* r : {box.panelRenderer.Get(), box.coverRenderer.Get()})
            if (r) r->size = {w, r->size.y};
        for (std::size_t i = 0; i < box.childSlotProviders.size(); ++i) {
            ColorSlotProvider* slot = box.childSlotProviders[i].Get();
            if (!slot) continue;
            // Centres the slots on their parent. With slotWidth 1.5 and 4 slots the middle index
            // is 1.5, so they stand at -2.25, -0.75, 0.75 and 2.25. The division must stay in
            // float: a whole-number 3 / 2 would push the row off centre.
            const float x = s.slotWidth * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
            slot->transform().SetLocalPosition({x, 0, 0});
        }
        // BonusModulePositionArrangeSystem later reads this width to set two boxes side by side.
        box.width = w;
    });
}

void SlotModuleOrderSystem::OnAwake() {
    boxes.Without<ModuleReadyComponent>().Without<ModuleMoveComponent>();
}

void SlotModuleOrderSystem::OnUpdate(float) {
    ecs::World& w = *world();
    if (boxes.IsEmpty()) return;
    const float left = ScreenLeft(limits, w);
    const ecs::Entity row = rows.FirstOrDefault();
    engine::Transform* anchor = row ? w.GetPool<BoxTransform>().Get(row).Get() : nullptr;
    if (!anchor && !rowLogged_) {
        rowLogged_ = true;
        engine::Log::Error("SlotModuleOrderSystem: no box row anchor; boxes stay where they were made");
    }
    auto& moves = w.GetPool<ModuleMoveComponent>();
    auto& ready = w.GetPool<ModuleReadyComponent>();
    boxes.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box, BoxTransform& transform) {
        if (engine::Transform* t = transform.Get()) {
            if (anchor) t->SetParent(anchor, false);
            // The screen edge is used as a local x, so it matches the world only under an anchor
            // at x 0 without turn or scale. With the edge at -5 each box starts at -9; box 0 then
            // slides to 0, box 1 to -5, and later boxes stay at -9 until a box change calls them.
            t->SetLocalPosition({left - kStartOffset, 0, 0});
            // Read only after the parent and local position are set, since the slide must start
            // from the box's new world position.
            const engine::Vec3 p = t->position();
            if (box.order == 0) moves.Set(e, {p, {0, p.y, p.z}, 0});
            if (box.order == 1) moves.Set(e, {p, {left, p.y, p.z}, 0});
        }
        // Ends the build stage for this box, even one without a transform: set-up, resize and this
        // system no longer match it, and activation can.
        ready.Add(e);
    });
}

// ---- activation and fill -----------------------------------------------------------------------

void SlotModuleActivateSystem::OnAwake() {
    // Creates the counter entity that the other systems look up; ModuleFinishSystem moves it on.
    world()->GetPool<ActiveSlotModuleComponent>().Set(world()->CreateEntity(), {0});
    // A plain box opens only when its slide is over, as ModuleMoveSystem removes
    // ModuleMoveComponent at the end. The extra box is left out because its order is one ahead of
    // the counter.
    waiting.With<ModuleReadyComponent>()
        .Without<ActiveComponent>()
        .Without<ModuleMoveComponent>()
        .Without<BonusModuleComponent>();
    // The extra box opens whatever the counter says, and without waiting for a slide to end.
    bonus.With<ModuleReadyComponent>().With<BonusModuleComponent>().Without<ActiveComponent>();
}

void SlotModuleActivateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const int order = ActiveOrder(actives, w);
    waiting.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box) {
        if (box.order == order) Activate(w, e, box);
    });
    bonus.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box) { Activate(w, e, box); });
}

void SlotModuleDeactivateSystem::OnAwake() {
    // The extra box is exempt: its order differs from the counter, so it would otherwise be closed
    // as soon as it opened.
    boxes.With<ModuleReadyComponent>().With<ActiveComponent>().Without<BonusModuleComponent>();
}

void SlotModuleDeactivateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const int order = ActiveOrder(actives, w);
    boxes.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box) {
        if (box.order == order) return;
        w.GetPool<ActiveComponent>().Remove(e);
        SetSlotsReady(w, box, false);
    });
}

void SlotModuleFillCheckSystem::OnAwake() {
    filling.With<ModuleReadyComponent>().With<ActiveComponent>().Without<ModuleOccupiedComponent>();
    occupied.Without<ModuleFinishedComponent>();
}

void SlotModuleFillCheckSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& slotTaken = w.GetPool<SlotOccupiedComponent>();
    filling.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box) {
        // A box with no slots counts as full, since all_of is true for an empty list.
        const bool full = std::all_of(box.childSlotProviders.begin(), box.childSlotProviders.end(),
                                      [&](const auto& slot) { return slotTaken.Has(SlotEntity(slot)); });
        if (full) w.GetPool<ModuleOccupiedComponent>().Add(e);
    });
    // The finish, and with it the lid's timer, waits until both queries are empty, so the lid does
    // not start closing while one of them still holds something. The occupied tag above does not
    // wait.
    if (!turning.IsEmpty() || !flying.IsEmpty()) return;
    occupied.ForEach([&](ecs::Entity e, ColorSlotModuleComponent&, ModuleOccupiedComponent&) {
        w.GetPool<ModuleFinishedComponent>().Add(e);
        w.GetPool<SpawnModuleCompleteParticle>().Set(e, {0});
    });
}

void SlotModuleCompleteParticleSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const float delay = SettingOrDefault(setting).moduleCloseAnimationDelay;
    boxes.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box, SpawnModuleCompleteParticle& effect) {
        effect.time += deltaTime;
        if (effect.time < delay) return;
        // Switching the animator on starts the lid; the lid plays the burst itself once it has
        // landed.
        if (auto* animator = dynamic_cast<engine::Behaviour*>(box.animator.Get())) animator->SetEnabled(true);
        // Setting the colour after the lid is switched on is soon enough, because the burst reads
        // startColor only when it plays, BoxLidAnimator::kDuration later.
        if (auto* burst = dynamic_cast<BoxBurst*>(box.particleSystem.Get()); burst && colorSetting)
            burst->startColor = colorSetting->Get(box.colorType, ColorReceiverType::Module);
        common::RequestAudio(w, common::AudioType::ModuleClose);
        // Removing the timer makes the effect and its sound play once per box.
        w.GetPool<SpawnModuleCompleteParticle>().Remove(e);
    });
}

// ---- the extra box -----------------------------------------------------------------------------

void BonusModulePositionArrangeSystem::OnAwake() {
    activeBoxes.With<ActiveComponent>().Without<BonusModuleComponent>();
}

void BonusModulePositionArrangeSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const Setting& s = SettingOrDefault(setting);
    requests.ForEach([&](ecs::Entity request, BonusModulePositionSetComponent&) {
        const float gap = s.gapBetweenBonusSlotModules;
        // Lays the extra box and the open box out as one centred group, extra box on the left.
        // With widths 4 and 6 and a gap of 1 the total is 11 and x starts at -5.5: the extra box
        // goes to -3.5, x moves on to -0.5, and the open box goes to 2.5, ending at 5.5.
        float total = gap;
        activeBoxes.ForEach(
            [&](ecs::Entity, ColorSlotModuleComponent& box, BoxTransform&) { total += box.width; });
        bonusBoxes.ForEach([&](ecs::Entity, ColorSlotModuleComponent& box, BonusModuleComponent&,
                               BoxTransform&) { total += box.width; });
        float x = -total / 2;
        auto& slides = w.GetPool<ModuleMoveFixedDurationComponent>();
        auto slideTo = [&](ecs::Entity e, const BoxTransform& t, float targetX) {
            const engine::Vec3 from = t ? t->position() : engine::Vec3{};
            slides.Set(e, {from, {targetX, from.y, from.z}, s.bonusModuleMoveDuration, 0});
        };
        bonusBoxes.ForEach(
            [&](ecs::Entity e, ColorSlotModuleComponent& box, BonusModuleComponent&, BoxTransform& t) {
                slideTo(e, t, x + box.width / 2);
                x += box.width + gap;
            });
        // x is not moved on here, so the layout relies on a single open plain box, which the
        // counter provides.
        activeBoxes.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box, BoxTransform& t) {
            slideTo(e, t, x + box.width / 2);
        });
        w.GetPool<BonusModulePositionSetComponent>().Remove(request);
    });
}

void BonusModuleActivateSystem::OnUpdate(float) {
    ecs::World& w = *world();
    requests.ForEach([&](ecs::Entity request, BonusModuleActivateComponent&) {
        // The request is used up before any check, so a refused one is not tried again. The
        // power-up is reported as used only at the end, after every refusal has returned.
        w.GetPool<BonusModuleActivateComponent>().Remove(request);
        if (!bonusBoxes.IsEmpty()) {
            engine::Log::Info("Bonus module already active");
            return;
        }
        const int next = ActiveOrder(actives, w) + 1;
        const ecs::Entity level = levels.FirstOrDefault();
        if (!level) return;
        const auto& list = w.GetPool<LevelDataComponent>().Get(level).slotModules;
        if (!list) {
            Ravi::Ecs::SendEvent(w, NullSlotModuleEvent{});
            return;
        }
        // With 5 boxes the last order is 4, so a request while box 4 is open asks for 5 and is
        // refused. Casting the size before subtracting makes an empty list give -1 rather than
        // wrap round.
        if (next > static_cast<int>(list->size()) - 1) {
            engine::Log::Info("Module is last");
            return;
        }
        boxes.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box) {
            if (box.order == next) w.GetPool<BonusModuleComponent>().Add(e);
        });
        w.GetPool<BonusModulePositionSetComponent>().Add(w.CreateEntity());
        w.GetPool<PowerUpUsedComponent>().Set(w.CreateEntity(), {Ravi::ItemType::BonusModule});
        // A second request in this frame must see the box open and be refused.
        w.Commit();
    });
}

// ---- box change and slides ---------------------------------------------------------------------

void ModuleFinishSystem::OnAwake() {
    // Asks for ModuleOccupied, not ModuleFinished, so the slides are set as soon as the box is
    // full; ModuleMoveSystem then holds them while turning or flying has entries. A full extra box
    // waits here until it loses its bonus tag.
    done.With<ActiveComponent>().With<ModuleOccupiedComponent>().Without<BonusModuleComponent>();
    readyBoxes.With<ModuleReadyComponent>().Without<BonusModuleComponent>();
}

void ModuleFinishSystem::OnUpdate(float) {
    ecs::World& w = *world();
    const float left = ScreenLeft(limits, w);
    auto& moves = w.GetPool<ModuleMoveComponent>();
    // When box 2 is done, box 2 leaves to the right, box 3 slides to the centre, box 4 comes to
    // the screen's left edge, and the counter becomes 3. Near the end of the list the missing
    // orders match nothing.
    done.ForEach([&](ecs::Entity, ColorSlotModuleComponent& finished) {
        const int k = finished.order;
        bonusBoxes.ForEach(
            [&](ecs::Entity e, ColorSlotModuleComponent&, BonusModuleComponent&, BoxTransform& t) {
                // The extra box is the one the counter reaches next, so without its tag it carries
                // on as the open plain box, keeping its filled slots, and only has to slide to the
                // centre.
                w.GetPool<BonusModuleComponent>().Remove(e);
                const engine::Vec3 p = t ? t->position() : engine::Vec3{};
                moves.Set(e, SlideFrom(t, {0, p.y, p.z}));
            });
        readyBoxes.ForEach([&](ecs::Entity e, ColorSlotModuleComponent& box, BoxTransform& t) {
            if (box.order == k) {
                moves.Set(e, SlideFrom(t, kLeavePosition));
                w.GetPool<DummyComponent>().Add(e);
            } else if (box.order == k + 1) {
                moves.Set(e, SlideFrom(t, {0, kRowHeight, 0}));
                w.GetPool<TargetModuleComponent>().Add(e);
            } else if (box.order == k + 2) {
                moves.Set(e, SlideFrom(t, {left, kRowHeight, 0}));
                w.GetPool<DummyComponent>().Add(e);
            }
        });
        // Once the counter has moved on, SlotModuleDeactivateSystem takes ActiveComponent from the
        // finished box. That has to happen before this system runs again, or the same box would
        // match and step the counter twice.
        if (const ecs::Entity a = actives.FirstOrDefault())
            w.GetPool<ActiveSlotModuleComponent>().Get(a).order += 1;
    });
}

void ModuleMoveSystem::OnAwake() {
    // Curve, duration and delay are taken once, at awake, unlike the settings the other systems
    // here look up on each update.
    if (setting) {
        curve_ = setting->moduleMoveCurve;
        duration_ = setting->moduleMoveDuration;
        delay_ = setting->moduleMoveDelay;
        configured_ = true;
    } else {
        engine::Log::Error("ModuleMoveSystem: no Setting injected; box slides jump to their end");
    }
}

void ModuleMoveSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    const bool held = !turning.IsEmpty() || !flying.IsEmpty();
    auto ease = [&](float t) { return configured_ ? curve_.Evaluate(t) : 1.f; };
    moves.ForEach([&](ecs::Entity e, ModuleMoveComponent& move, BoxTransform& t) {
        if (held) {
            // Keeping the time at 0 means the full delay is counted from the moment nothing is
            // turning or flying.
            move.time = 0;
            return;
        }
        move.time += deltaTime;
        // During the delay the difference is negative and Progress clamps it to 0. With a delay of
        // 0.3 and a duration of 0.5, progress is 0 up to 0.3, 0.5 at 0.55 and 1 from 0.8.
        const float p = duration_ <= 0 ? 1 : Progress(move.time - delay_, duration_);
        if (engine::Transform* tr = t.Get()) tr->SetPosition(Along(move.initPos, move.targetPos, ease(p)));
        // Removing the slide does more than stop the motion: SlotModuleActivateSystem takes its
        // absence as the sign that the box has arrived and may open.
        if (p >= 1) w.GetPool<ModuleMoveComponent>().Remove(e);
    });
    // The slides for the extra box's layout carry their own duration and have no delay, but share
    // the curve and the hold above.
    fixedMoves.ForEach([&](ecs::Entity e, ModuleMoveFixedDurationComponent& move, BoxTransform& t) {
        if (held) {
            move.time = 0;
            return;
        }
        move.time += deltaTime;
        const float p = Progress(move.time, move.duration);
        if (engine::Transform* tr = t.Get()) tr->SetPosition(Along(move.initPos, move.targetPos, ease(p)));
        if (p >= 1) w.GetPool<ModuleMoveFixedDurationComponent>().Remove(e);
    });
}

} // namespace board
