#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/pieces/PieceComponents.h"
#include "ecs/ravi/EntityProvider.h"

// The scene behaviours that put the board's components on their objects' entities, one per
// component, named as in scene and template files.
namespace board {

#define BOARD_PROVIDER(Name, Component)                                                                      \
    class Name final : public Ravi::Ecs::Provider<Component> {                                               \
    public:                                                                                                  \
        using Ravi::Ecs::Provider<Component>::Provider;                                                      \
    }

BOARD_PROVIDER(ScrewProvider, ScrewComponent);
BOARD_PROVIDER(ScrewBodyProvider, ScrewBodyComponent);
BOARD_PROVIDER(ColorTargetProvider, ColorTargetComponent);
BOARD_PROVIDER(ColorReceiverProvider, ColorReceiverComponent);
BOARD_PROVIDER(ShapeProvider, ShapeComponent);
BOARD_PROVIDER(ShapeReceiverProvider, ShapeReceiverComponent);
BOARD_PROVIDER(LayerTargetProvider, LayerTargetComponent);
BOARD_PROVIDER(LayerReceiverProvider, LayerReceiverComponent);
BOARD_PROVIDER(RenderOrderAdjusterProvider, RenderOrderAdjustComponent);
BOARD_PROVIDER(MaskOrderAdjusterProvider, MaskOrderAdjustComponent);
BOARD_PROVIDER(PanelProvider, PanelComponent);
BOARD_PROVIDER(ColorSlotModuleProvider, ColorSlotModuleComponent);
BOARD_PROVIDER(ColorSlotModuleCoverProvider, ColorSlotModuleCoverComponent);
BOARD_PROVIDER(ColorSlotProvider, ColorSlotComponent);
BOARD_PROVIDER(ColorSlotShapeProvider, ColorSlotShapeComponent);
BOARD_PROVIDER(GenericSlotProvider, GenericSlotComponent);
BOARD_PROVIDER(BonusSlotProvider, BonusSlotComponent);
BOARD_PROVIDER(BonusSlotCoverProvider, BonusSlotCoverComponent);
BOARD_PROVIDER(SlotModuleParentProvider, SlotModuleParentComponent);
BOARD_PROVIDER(LevelDataInjector, LevelDataInjectComponent);

#undef BOARD_PROVIDER

// Marks of a panel's body and shadow objects; nothing reads them but the eye.
class PanelBody final : public engine::Behaviour {};
class PanelBodyShadow final : public engine::Behaviour {};

// Registers every board provider (and the two marks) for scene and template files.
void RegisterBoardProviders();

} // namespace board
