#pragma once
#include "board/InputBlockTags.h"
#include "board/pieces/BoardTypes.h"
#include "board/pieces/SpriteDrawing.h"
#include "ecs/framework/Entity.h"
#include "engine/AnimationCurve.h"
#include "engine/Object.h"
#include "engine/Math.h"

#include <memory>
#include <vector>

namespace engine {
class Component;
class Transform;
class SpriteRenderer;
} // namespace engine
namespace Ravi::Ecs {
class EntityProvider;
}

// The board's vocabulary: what the objects of a level scene carry (each put on the object's
// entity by the provider of the same name, see BoardProviders.h) and the run-time records and
// tags through which the board systems move screws and boxes from state to state.
namespace board {

class ScrewProvider;
class ScrewBodyProvider;
class ColorTargetProvider;
class ShapeProvider;
class LayerTargetProvider;
class ColorSlotProvider;
class GenericSlotProvider;

// One box of the level's box sequence; its index in the list is the box's order.
struct SlotModuleData {
    ColorType colorType = ColorType::Green;
    int slotCount = 0;
    std::vector<ScrewShape> shapes; // one per slot from the left; at least slotCount entries
};
using SlotModuleList = std::vector<SlotModuleData>;

// ---- placed in the level scene or in a template ----

struct ScrewComponent {
    // The engine's 2D collider and animator of the screw object, once the engine has them.
    engine::Handle<engine::Component> collider;
    engine::Handle<ScrewBodyProvider> bodyProvider;
    engine::Handle<engine::Component> animator;
};

struct ScrewBodyComponent {
    engine::Handle<ScrewProvider> targetScrew;
    engine::Handle<engine::SpriteRenderer> shaft;
    engine::Handle<engine::SpriteRenderer> top;
    engine::Handle<engine::SpriteRenderer> pattern;
    engine::Handle<engine::Transform> shaftTransform;
    engine::Handle<engine::Transform> patternTransform;
    engine::Handle<engine::Transform> bodyTransform;
    // The objects under the body that have entities of their own.
    std::vector<engine::Handle<Ravi::Ecs::EntityProvider>> childEntities;
};

struct ColorTargetComponent {
    ColorType colorType = ColorType::Green;
};

struct ColorReceiverComponent {
    engine::Handle<ColorTargetProvider> colorTargetProvider;
    ColorReceiverType receiverType = ColorReceiverType::Panel;
};

struct ShapeComponent {
    ScrewShape shape = ScrewShape::Phillips;
};

struct ShapeReceiverComponent {
    engine::Handle<ShapeProvider> shapeTargetProvider;
};

// A screw's or panel's board layer for sorting, 9..19.
struct LayerTargetComponent {
    int layer = 9;
};

struct LayerReceiverComponent {
    engine::Handle<LayerTargetProvider> layerTargetProvider;
};

struct RenderOrderAdjustComponent {
    int orderOffset = 0;
};

struct MaskOrderAdjustComponent {
    int frontOrderOffset = 0;
    int backOrderOffset = 0;
};

struct PanelComponent {
    SpriteDrawing shape; // the outline, drawn by the body and the shadow
    engine::Handle<engine::SpriteRenderer> bodyRenderer;
    engine::Handle<engine::SpriteRenderer> shadowRenderer;
};

struct ColorSlotModuleComponent {
    int slotCount = 0;
    ColorType colorType = ColorType::Green;
    std::vector<ScrewShape> screwShapes;
    engine::Handle<engine::Transform> slotParent;
    engine::Handle<engine::SpriteRenderer> panelRenderer;
    engine::Handle<engine::SpriteRenderer> coverRenderer;
    std::vector<engine::Handle<ColorSlotProvider>> childSlotProviders; // filled at set-up
    int order = 0;
    float width = 0; // world units, set at set-up
    engine::Handle<engine::Component> animator;
    engine::Handle<engine::Component> particleSystem;
};

struct ColorSlotModuleCoverComponent {
    engine::Handle<engine::SpriteRenderer> panelRenderer;
};

struct ColorSlotComponent {
    ColorType receivingColor = ColorType::Green;
    ScrewShape shape = ScrewShape::Phillips;
    int order = 0; // index in its box from the left
};

struct ColorSlotShapeComponent {
    engine::Handle<ColorSlotProvider> colorSlotProvider;
};

struct GenericSlotComponent {
    int order = 0; // the lowest free order is filled first
};

struct BonusSlotComponent {};

struct BonusSlotCoverComponent {
    engine::Handle<GenericSlotProvider> slotProvider;
    int price = 0;
};

struct SlotModuleParentComponent {};

// The level's box sequence, shared (not copied) with the level entity at injection.
struct LevelDataInjectComponent {
    std::shared_ptr<SlotModuleList> slotModules;
};

// ---- run-time records and tags ----

struct ClickedComponent {};
struct SelectedComponent {};
struct BlockCheckComponent {};
struct BlockedComponent {};
struct UnblockedComponent {};

struct NewSlotFoundComponent {
    ecs::Entity newSlotEntity{};
    engine::Handle<engine::Transform> newSlotTransform;
    bool generic = false; // a holding slot
};

struct SlotOccupiedComponent {};
struct SlotReadyComponent {};

struct GoToSlotComponent {
    ecs::Entity targetSlotEntity{};
    engine::Handle<engine::Transform> targetSlotTransform;
    bool targetSlotGeneric = false;
};

struct PlacedOnColorSlotComponent {
    ecs::Entity occupiedSlot{};
};

struct PlacedOnGemericSlotComponent {
    ecs::Entity occupiedSlotEntity{};
};

struct ScrewUpDownComponent {
    float time = 0;
    int screwDirection = 1; // +1 out, -1 in
};

struct ScrewedComponent {};
struct UnscrewedComponent {};

struct ScrewMoveComponent {
    engine::Vec3 targetPosition;
    engine::Vec3 initPosition;
    float time = 0;
};

struct ScrewCurvedMoveComponent {
    engine::Vec3 targetPosition;
    engine::Vec3 initPosition;
    engine::AnimationCurve curve;
    float time = 0;
};

struct MovedTopLayer {};
struct ScrewColliderEnabledComponent {};
struct ScrewSetComponent {};
struct SelectedMovedComponent {};

struct ActiveSlotModuleComponent {
    int order = 0;
};

struct ModulesCreatedComponent {};
struct ModuleReadyComponent {};
struct ActiveComponent {};
struct ModuleOccupiedComponent {};
struct ModuleFinishedComponent {};

struct SpawnModuleCompleteParticle {
    float time = 0;
};

struct ModuleMoveComponent {
    engine::Vec3 initPos;
    engine::Vec3 targetPos;
    float time = 0;
};

struct ModuleMoveFixedDurationComponent {
    engine::Vec3 initPos;
    engine::Vec3 targetPos;
    float duration = 0;
    float time = 0;
};

struct TargetModuleComponent {};
struct DummyComponent {};
struct BonusModuleComponent {};
struct BonusModuleActivateComponent {};
struct BonusModulePositionSetComponent {};
struct SpawnNewSlotComponent {};
struct NewSlotPurchasedComponent {};

// Done-once marks of the look systems.
struct RenderOrderSetComponent {};
struct ColorSetComponent {};
struct AeroOffsetSetComponent {};
struct ShapeSetComponent {};
struct SlotShapeSetComponent {};
struct ShapeRemovedComponent {};

// Requests on a screw's body entity, and the body's hidden state.
struct HideComponent {};
struct ShowComponent {};
struct HiddenComponent {};

struct LevelDataInjectedComponent {};
struct InstantFailComponent {};
// The input system's block tag: one type, so a level's countdown really blocks taps.
using InputBlockComponent = Game::InputBlockComponent;

} // namespace board
