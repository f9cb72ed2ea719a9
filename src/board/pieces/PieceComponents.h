#pragma once
#include "board/pieces/BoardTypes.h"
#include "board/pieces/SpriteDrawing.h"
#include "engine/Object.h"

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

// The pieces of a level scene: what its objects carry, each put on the object's entity by the
// provider of the same name (BoardProviders.h), and the box list handed to the level entity.
namespace board {

class ScrewProvider;
class ScrewBodyProvider;
class ColorTargetProvider;
class ShapeProvider;
class LayerTargetProvider;

// One box of the level's box sequence; its index in the list is the box's order.
struct SlotModuleData {
    ColorType colorType = ColorType::Green;
    int slotCount = 0;
    std::vector<ScrewShape> shapes; // one per slot from the left; at least slotCount entries
};

using SlotModuleList = std::vector<SlotModuleData>;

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

// The level's box sequence, shared (not copied) with the level entity at injection.
struct LevelDataInjectComponent {
    std::shared_ptr<SlotModuleList> slotModules;
};

struct LevelDataInjectedComponent {};

// Requests on a screw's body entity, and the body's hidden state.
struct HideComponent {};

struct ShowComponent {};

struct HiddenComponent {};

} // namespace board
