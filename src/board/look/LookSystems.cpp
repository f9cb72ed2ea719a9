/*
 * Copies look data from the board's pieces onto their sprite renderers: sorting order, colour,
 * depth offset and shape, and later retires slot icons. The setting systems share one pattern:
 * OnAwake excludes entities that carry the system's mark, and OnUpdate finds the renderer, adds
 * the mark, follows the receiver's provider to its target and writes the value. An entity without
 * a renderer yet is left unmarked and tried again next frame. Since a marked entity is not visited
 * again, a later change of its target's layer, colour or shape does not reach the renderer through
 * these systems.
 */
#include "board/look/LookSystems.h"

#include "board/boxes/BoxComponents.h"
#include "board/look/LookComponents.h"
#include "board/pieces/BoardProviders.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/removal/Removal.h"
#include "common/scene/LayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/WorldRenderers.h"

namespace board {
namespace {

// Null both when the linked object is gone and when it has no sprite renderer; callers must check
// before adding their mark.
engine::SpriteRenderer* RendererOf(const ObjectLink& link) {
    engine::GameObject* o = link.object.Get();
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

std::string NameOf(const ObjectLink& link) {
    engine::GameObject* o = link.object.Get();
    return o ? "'" + o->name() + "'" : "(gone)";
}

// A receiver whose target is gone is marked done with a log line rather than retried forever.
void LostTarget(const char* system, const ObjectLink& link) {
    engine::Log::Warning(std::string(system) + ": the renderer " + NameOf(link) +
                         " has no target; left as it is");
}

// The flag belongs to the calling system, so each one logs a lacking asset once, not every frame.
// Callers return before marking anything, so their receivers are still waiting if the asset turns
// up later.
void NoAsset(const char* system, const char* asset, bool& logged) {
    if (logged) return;
    logged = true;
    engine::Log::Error(std::string(system) + ": no " + asset + " registered; nothing is drawn after it");
}

} // namespace

void RenderOrderSetSystem::OnAwake() {
    levels.With<LevelDataInjectedComponent>();
    renderers.Without<RenderOrderSetComponent>();
}

void RenderOrderSetSystem::OnUpdate(float) {
    if (levels.IsEmpty()) return;
    auto& done = world()->GetPool<RenderOrderSetComponent>();
    renderers.ForEach([&](ecs::Entity e, RenderOrderAdjustComponent& adjust, LayerReceiverComponent& receiver,
                          ObjectLink& link) {
        engine::SpriteRenderer* r = RendererOf(link);
        if (!r) return;
        // Marked before the target is looked up, so a lost target is logged once and then left
        // alone. Moving this below the check would repeat the warning every frame.
        done.Add(e);
        LayerTargetProvider* target = receiver.layerTargetProvider.Get();
        if (!target) return LostTarget("RenderOrderSetSystem", link);
        // The offset separates renderers that share a layer: two on the same layer with offsets 0
        // and 1 get neighbouring orders.
        r->sortingOrder = common::LayerData::GetOrder(target->Get().layer) + adjust.orderOffset;
    });
}

void ColorSetSystem::OnAwake() {
    receivers.Without<ColorSetComponent>();
}

void ColorSetSystem::OnUpdate(float) {
    if (!colorSetting) return NoAsset("ColorSetSystem", "ColorSetting", assetLogged_);
    auto& done = world()->GetPool<ColorSetComponent>();
    receivers.ForEach([&](ecs::Entity e, ColorReceiverComponent& receiver, ObjectLink& link) {
        engine::SpriteRenderer* r = RendererOf(link);
        if (!r) return;
        done.Add(e);
        ColorTargetProvider* target = receiver.colorTargetProvider.Get();
        if (!target) return LostTarget("ColorSetSystem", link);
        // A colour type without a record comes back as all zeros, which makes the sprite fully
        // transparent.
        r->color = colorSetting->Get(target->Get().colorType, receiver.receiverType);
    });
}

void AeroOffsetSetSystem::OnAwake() {
    receivers.Without<AeroOffsetSetComponent>();
}

void AeroOffsetSetSystem::OnUpdate(float) {
    if (!colorSetting) return NoAsset("AeroOffsetSetSystem", "ColorSetting", assetLogged_);
    auto& done = world()->GetPool<AeroOffsetSetComponent>();
    const engine::Vec2 perLayer = colorSetting->aeroEffectOffsetPerLayer;
    receivers.ForEach(
        [&](ecs::Entity e, ColorReceiverComponent&, LayerReceiverComponent& receiver, ObjectLink& link) {
            engine::SpriteRenderer* r = RendererOf(link);
            if (!r) return;
            done.Add(e);
            LayerTargetProvider* target = receiver.layerTargetProvider.Get();
            if (!target) return LostTarget("AeroOffsetSetSystem", link);
            // Layer 9 is the zero point and stays where it is. With an x offset of 0.02 per layer,
            // layer 12 moves by 0.06 and layer 7 by -0.04.
            const float steps = static_cast<float>(target->Get().layer - 9);
            engine::Transform& t = r->transform();
            const engine::Vec3 p = t.localPosition();
            // The shift is added to the current position, so a second run on the same entity would
            // double it; the mark is what keeps this correct. Z is kept, as depth order comes from
            // the sorting order.
            t.SetLocalPosition({p.x + perLayer.x * steps, p.y + perLayer.y * steps, p.z});
        });
}

void ShapeSetSystem::OnAwake() {
    levels.With<LevelDataInjectedComponent>();
    receivers.Without<ShapeSetComponent>();
}

void ShapeSetSystem::OnUpdate(float) {
    // Tested before the asset, so a lacking asset is not reported until a level has been injected.
    if (levels.IsEmpty()) return;
    if (!screwShapeData) return NoAsset("ShapeSetSystem", "ScrewShapeData", assetLogged_);
    auto& done = world()->GetPool<ShapeSetComponent>();
    receivers.ForEach([&](ecs::Entity e, ShapeReceiverComponent& receiver, ObjectLink& link) {
        engine::SpriteRenderer* r = RendererOf(link);
        if (!r) return;
        done.Add(e);
        ShapeProvider* target = receiver.shapeTargetProvider.Get();
        if (!target) return LostTarget("ShapeSetSystem", link);
        screwShapeData->GetScrewShape(target->Get().shape).ApplyTo(*r);
    });
}

void ColorSlotShapeSetSystem::OnAwake() {
    icons.Without<SlotShapeSetComponent>();
}

void ColorSlotShapeSetSystem::OnUpdate(float) {
    // One mark covers both the colour and the drawing of an icon, so nothing is done until both
    // assets are there; otherwise an icon could be marked half finished.
    if (!colorSetting || !screwShapeData)
        return NoAsset("ColorSlotShapeSetSystem", "ColorSetting or ScrewShapeData", assetLogged_);
    auto& done = world()->GetPool<SlotShapeSetComponent>();
    icons.ForEach([&](ecs::Entity e, ColorSlotShapeComponent& icon, ObjectLink& link) {
        engine::SpriteRenderer* r = RendererOf(link);
        if (!r) return;
        done.Add(e);
        ColorSlotProvider* slot = icon.colorSlotProvider.Get();
        if (!slot) return LostTarget("ColorSlotShapeSetSystem", link);
        const ColorSlotComponent& s = slot->Get();
        r->color = colorSetting->Get(s.receivingColor, ColorReceiverType::Module);
        screwShapeData->GetSlotShape(s.shape).ApplyTo(*r);
    });
}

void SlotShapeRemoveSystem::OnAwake() {
    icons.Without<ShapeRemovedComponent>();
}

void SlotShapeRemoveSystem::OnUpdate(float) {
    ecs::World& w = *world();
    // The icon goes when the whole move is over: out of the hole, the flight, into the slot.
    const Setting& s = setting ? *setting : Setting::Defaults();
    // The unscrew duration counts twice, once for coming out and once for going in: a flight of
    // 0.4 with 0.2 for each turn gives 0.4 + 2 x 0.2 = 0.8.
    const float moveTime = s.screwMoveDuration + 2 * s.screwUnscrewDuration;
    auto& occupied = w.GetPool<SlotOccupiedComponent>();
    auto& removed = w.GetPool<ShapeRemovedComponent>();
    auto& destroy = w.GetPool<Game::ManagerSystem::DestroyComponent>();
    icons.ForEach([&](ecs::Entity e, ColorSlotShapeComponent& icon, ObjectLink&) {
        ColorSlotProvider* slot = icon.colorSlotProvider.Get();
        // These exits add no mark, so the icon is looked at again next frame. A Phillips icon
        // therefore stays in the query for good, at the cost of this one test.
        if (!slot || slot->Get().shape == ScrewShape::Phillips) return;
        const ecs::Entity slotEntity = slot->entity();
        // The slot is an entity of its own and can die before its icon, so it is checked for life
        // before its components are asked for. An empty slot also ends here and waits for a screw.
        if (!w.IsAlive(slotEntity) || !occupied.Has(slotEntity)) return;
        // The mark takes the icon out of the query, so the delay is set once. Without it, each
        // later frame would write the full moveTime again while the slot stays occupied.
        removed.Add(e);
        destroy.Set(e, {moveTime});
    });
}

} // namespace board
