/*
 * Matches screws to free slots in one pass per frame: the selected screws first, then those parked
 * in holding slots, ranked through a list that is rebuilt each time. Both groups go through the
 * same search, which tags the screw with its slot and marks the slot occupied before the next
 * screw is looked at. The order of the searches therefore decides who gets a contested slot.
 */
#include "board/slots/SlotSearch.h"

#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "engine/Transform.h"

#include <algorithm>
#include <climits>

namespace board {

void NewSlotControlSystem::OnAwake() {
    // A screw that is moving or already has a reservation must not be given a second slot.
    selectedScrews.Without<ScrewMoveComponent>().Without<NewSlotFoundComponent>();
    waitingScrews.Without<ScrewMoveComponent>().Without<NewSlotFoundComponent>();
    freeColorSlots.Without<SlotOccupiedComponent>();
    freeHoldingSlots.Without<SlotOccupiedComponent>();
    pieces_.reserve(kReservedPieces);
}

void NewSlotControlSystem::OnUpdate(float) {
    selectedScrews.ForEach([&](ecs::Entity e, ScrewComponent&, ColorTargetComponent& color,
                               ShapeComponent& shape,
                               SelectedComponent&) { Search(e, color.colorType, shape.shape, false); });

    auto& holding = world()->GetPool<GenericSlotComponent>();
    pieces_.clear();
    waitingScrews.ForEach([&](ecs::Entity e, ScrewComponent&, ColorTargetComponent& color,
                              ShapeComponent& shape, PlacedOnGemericSlotComponent& placed) {
        // A holding slot that is gone no longer ranks the screw: it looks last.
        const int order =
            holding.Has(placed.occupiedSlotEntity) ? holding.Get(placed.occupiedSlotEntity).order : INT_MAX;
        // Kept sorted by order as they come, equal orders in board order: the few waiting screws
        // need no sort, whose temporary buffer would be an allocation every frame.
        const auto at = std::upper_bound(pieces_.begin(), pieces_.end(), order,
                                         [](int o, const ScrewPiece& p) { return o < p.order; });
        // An equal order goes behind those already there: with orders 0 and 2 held, a new 2 goes
        // to index 2 and a new 1 to index 1. The list holds copies, because it is read after the
        // loop has ended.
        pieces_.insert(at, {e, color, shape, order});
    });
    for (const ScrewPiece& piece : pieces_)
        Search(piece.entity, piece.colorTargetComponent.colorType, piece.shapeComponent.shape, true);
}

bool NewSlotControlSystem::Search(ecs::Entity screw, ColorType color, ScrewShape shape, bool waiting) {
    ecs::Entity kept{};
    engine::Transform* keptTransform = nullptr;
    bool generic = false;
    int keptOrder = 0;
    freeColorSlots.ForEach(
        [&](ecs::Entity slot, ColorSlotComponent& c, SlotReadyComponent&, TransformRef& t) {
            if (c.receivingColor != color || c.shape != shape) return;
            // Of equal orders the slot met first stays. While kept is null, keptOrder is only a
            // starting value and must not be compared.
            if (!kept.IsNull() && c.order >= keptOrder) return;
            kept = slot;
            keptTransform = t.Get();
            keptOrder = c.order;
        });
    // A waiting screw already sits in a holding slot, so it is not offered another and cannot hop
    // from one to the next.
    if (kept.IsNull() && !waiting) {
        freeHoldingSlots.ForEach([&](ecs::Entity slot, GenericSlotComponent& g, TransformRef& t) {
            if (!kept.IsNull() && g.order >= keptOrder) return;
            kept = slot;
            keptTransform = t.Get();
            keptOrder = g.order;
            generic = true;
        });
    }
    if (kept.IsNull()) return false;
    world()->GetPool<NewSlotFoundComponent>().Set(screw, {kept, keptTransform, generic});
    world()->GetPool<SlotOccupiedComponent>().Add(kept);
    world()->Commit(); // the next search of this frame no longer sees the slot as free
    return true;
}

} // namespace board
