#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/level/LevelComponents.h"
#include "board/look/BoardLook.h"
#include "board/pieces/PieceComponents.h"
#include "common/level/LevelEvents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Query.h"

// The done-once look systems: each handles every renderer that lacks its done mark, then marks
// it, so pieces that appear later (box slots, blocker bodies) are handled in their first frame.
namespace board {

using Ravi::Ecs::ObjectLink;

// Sorting orders from board layers, once the level is injected.
class RenderOrderSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<RenderOrderAdjustComponent, LayerReceiverComponent, ObjectLink> renderers{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Colours from the colour targets.
class ColorSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<ColorSetting> colorSetting{this};
    Ravi::Ecs::Query<ColorReceiverComponent, ObjectLink> receivers{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool assetLogged_ = false;
};

// The per-layer offset that gives stacked pieces depth: our renderer has no shader, so the
// renderer's object is shifted by it, once.
class AeroOffsetSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<ColorSetting> colorSetting{this};
    Ravi::Ecs::Query<ColorReceiverComponent, LayerReceiverComponent, ObjectLink> receivers{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool assetLogged_ = false;
};

// Screw heads drawn after their shape targets, once the level is injected.
class ShapeSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<ScrewShapeData> screwShapeData{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<ShapeReceiverComponent, ObjectLink> receivers{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool assetLogged_ = false;
};

// Box slot icons: the slot's shape in its box's module colour.
class ColorSlotShapeSetSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<ColorSetting> colorSetting{this};
    Ravi::Ecs::Inject<ScrewShapeData> screwShapeData{this};
    Ravi::Ecs::Query<ColorSlotShapeComponent, ObjectLink> icons{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool assetLogged_ = false;
};

// Takes a slot's shape icon away once a screw is on its way into the slot (the head then shows
// the shape); the plain Phillips icon stays under the seated screw.
class SlotShapeRemoveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ColorSlotShapeComponent, ObjectLink> icons{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace board
