#pragma once
#include "board/pieces/BoardTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Component;
class Transform;
class SpriteRenderer;
} // namespace engine

// The colour boxes: their scene parts, and the records and tags of their sequence from set-up
// through activation and filling to the slide out.
namespace board {

class ColorSlotProvider;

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

struct SlotModuleParentComponent {};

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

} // namespace board
