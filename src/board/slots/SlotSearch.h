#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"

#include <vector>

namespace engine {
class Transform;
}

namespace board {

// Decides where a screw goes and reserves the slot at once, so two screws never aim at one slot.
// A selected screw takes the free slot of an active box that matches its colour and head shape
// (lowest in-box order first), else the free holding slot of the lowest order, else stays.
// Screws waiting in holding slots look again every frame, for box slots only, the one in the
// lowest holding slot first.
class NewSlotControlSystem final : public Ravi::Ecs::UpdateSystem {
public:
    // One waiting screw and the order of the holding slot it occupies.
    struct ScrewPiece {
        ecs::Entity entity;
        ColorTargetComponent colorTargetComponent;
        ShapeComponent shapeComponent;
        int order = 0;
    };

    using TransformRef = Ravi::Ecs::ViewRef<engine::Transform>;

    Ravi::Ecs::Query<ScrewComponent, ColorTargetComponent, ShapeComponent, SelectedComponent> selectedScrews{
        this};
    Ravi::Ecs::Query<ScrewComponent, ColorTargetComponent, ShapeComponent, PlacedOnGemericSlotComponent>
        waitingScrews{this};
    Ravi::Ecs::Query<ColorSlotComponent, SlotReadyComponent, TransformRef> freeColorSlots{this};
    Ravi::Ecs::Query<GenericSlotComponent, TransformRef> freeHoldingSlots{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // Reserves a slot for the screw; false when none is free for it.
    bool Search(ecs::Entity screw, ColorType color, ScrewShape shape, bool waiting);

    static constexpr std::size_t kReservedPieces = 16; // more than the holding slots a level gets
    std::vector<ScrewPiece> pieces_;                   // reused every frame
};

} // namespace board
