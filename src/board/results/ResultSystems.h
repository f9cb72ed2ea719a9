#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/boxes/BoxRequests.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/ice/IceComponents.h"
#include "board/level/LevelComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/results/ResultComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "common/input/InputBlockTags.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"

// The end of a level on the board: won when every box is full, lost when the holding slots run
// out or when nothing can be taken any more. Each result goes out once.
namespace board {

// Every box full for successDelay: LevelSuccessEvent. Every holding slot taken for failDelay:
// LevelFailEvent{OutOfSlots}. Input is blocked while either is pending; a box slide restarts
// the countdown unless no screw in play can still reach the boxes.
class SuccessFailCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, Game::ManagerSystem::LevelStateComponent>
        levels{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewMoveComponent, ColorTargetComponent> flyingScrews{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> openBoxes{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, ModuleMoveComponent> slidingBoxes{this};
    Ravi::Ecs::Query<ScrewComponent, ColorTargetComponent, PlacedOnGemericSlotComponent> waitingScrews{this};
    Ravi::Ecs::Query<GenericSlotComponent> freeHoldingSlots{this};
    Ravi::Ecs::Query<InstantFailComponent> instantFails{this};
    Ravi::Ecs::Query<common::InputBlockComponent> inputBlocks{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, TargetModuleComponent> targetBoxes{this};
    Ravi::Ecs::Query<ActiveSlotModuleComponent> actives{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    float timer() const { return timer_; }

private:
    void BlockInput();

    float timer_ = 0;
    ecs::Entity blocker_{}; // carries this system's input block
};

// Nothing moves, boxes remain, and no screw can be taken (none clickable, or fewer than four
// free ones all covered and no open shutter) for Delay: LevelFailEvent{IceLast} when ice is on
// the board, else {ShutterLast}.
class LastScrewCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr float Delay = 0.5f;
    static constexpr int kFewFreeScrews = 4;

    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, Game::ManagerSystem::LevelStateComponent>
        levels{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> openBoxes{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, ModuleMoveComponent> slidingBoxes{this};
    Ravi::Ecs::Query<ScrewComponent> clickableScrews{this};
    Ravi::Ecs::Query<ScrewComponent> freeScrews{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewMoveComponent> flyingScrews{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewUpDownComponent> turningScrews{this};
    Ravi::Ecs::Query<ScrewComponent, ShutterComponent> openShutters{this};
    Ravi::Ecs::Query<ScrewComponent, UnblockedComponent> uncoveredScrews{this};
    Ravi::Ecs::Query<IceComponent> ice{this};
    Ravi::Ecs::Query<PanelComponent, Ravi::Ecs::ViewRef<engine::Transform>> panels{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    float timer() const { return timer_; }

private:
    // A plate whose last screw has gone is still falling past the screws below it: the board is
    // not stuck while one is on its way out (the last screw under it would read as covered).
    bool APanelIsFalling();

    float timer_ = 0;
};

} // namespace board
