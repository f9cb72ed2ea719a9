#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/boxes/BoxRequests.h"
#include "board/level/LevelComponents.h"
#include "board/look/BoardLook.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/scene/SmallSystems.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"

// The colour boxes: built once from the level's box list, then one at a time active, filled,
// closed and slid out while the next slides in; and the extra box opened beside the active one.
namespace board {

using BoxTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// Makes one box per entry of the level's box list, in list order.
class SlotModuleCreateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<SlotModuleParentComponent, BoxTransform> rows{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Makes each new box's slots with their colour, shape and place in the box.
class SlotModuleSetupSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ColorSlotModuleComponent, ColorTargetComponent> boxes{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Sizes each new box to its slots and spaces the slots evenly about its middle.
class SlotModuleResizeSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> boxes{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Puts each new box in the row off-screen to the left; the first slides to the centre, the
// second to the screen's left edge.
class SlotModuleOrderSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ColorSlotModuleComponent, BoxTransform> boxes{this};
    Ravi::Ecs::Query<SlotModuleParentComponent, BoxTransform> rows{this};
    Ravi::Ecs::Query<Game::ManagerSystem::ScreenLimitComponent> limits{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool rowLogged_ = false;
};

// Owns the active order; a box of that order takes screws once its slide has ended, the extra
// box at once.
class SlotModuleActivateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ActiveSlotModuleComponent> actives{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> waiting{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> bonus{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// A box that is no longer of the active order stops taking screws.
class SlotModuleDeactivateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ActiveSlotModuleComponent> actives{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> boxes{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// A box whose every slot is reserved is occupied; once no screw bound for a box slot is still
// moving, it is finished and its closing is due.
class SlotModuleFillCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ColorSlotModuleComponent> filling{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, ModuleOccupiedComponent> occupied{this};
    Ravi::Ecs::Query<ScrewComponent, PlacedOnColorSlotComponent, ScrewUpDownComponent> turning{this};
    Ravi::Ecs::Query<ScrewComponent, PlacedOnColorSlotComponent, ScrewMoveComponent> flying{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// After the close delay: the lid closes, the burst takes the box's colour, the close sound plays.
class SlotModuleCompleteParticleSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Inject<ColorSetting> colorSetting{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, SpawnModuleCompleteParticle> boxes{this};

    void OnUpdate(float deltaTime) override;
};

// Lays the extra box and the active box out side by side, centred on x 0.
class BonusModulePositionArrangeSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<BonusModulePositionSetComponent> requests{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, BoxTransform> activeBoxes{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, BonusModuleComponent, BoxTransform> bonusBoxes{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Opens the box after the active one as the extra box, when there is one and none is open.
class BonusModuleActivateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<BonusModuleActivateComponent> requests{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, BonusModuleComponent> bonusBoxes{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> boxes{this};
    Ravi::Ecs::Query<ActiveSlotModuleComponent> actives{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};

    void OnUpdate(float deltaTime) override;
};

// The box change: as soon as the active box is occupied it is sent out to the right, the next
// box to the centre and the one after it to the edge, and the active order moves on.
class ModuleFinishSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ColorSlotModuleComponent> done{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, BonusModuleComponent, BoxTransform> bonusBoxes{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, BoxTransform> readyBoxes{this};
    Ravi::Ecs::Query<ActiveSlotModuleComponent> actives{this};
    Ravi::Ecs::Query<Game::ManagerSystem::ScreenLimitComponent> limits{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Plays the box slides. Every slide holds while a screw bound for a box slot is moving; the
// box-change slides start moduleMoveDelay after that, the extra-box layout at once.
class ModuleMoveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ModuleMoveComponent, BoxTransform> moves{this};
    Ravi::Ecs::Query<ModuleMoveFixedDurationComponent, BoxTransform> fixedMoves{this};
    Ravi::Ecs::Query<ScrewComponent, PlacedOnColorSlotComponent, ScrewUpDownComponent> turning{this};
    Ravi::Ecs::Query<ScrewComponent, PlacedOnColorSlotComponent, ScrewMoveComponent> flying{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    // Copied at the awake step: a change to the asset reaches the next level.
    engine::AnimationCurve curve_;
    float duration_ = 0.25f;
    float delay_ = 0.5f;
    bool configured_ = false;
};

} // namespace board
