#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/boxes/BoxRequests.h"
#include "board/chain/ChainComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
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

// Nothing moves (no screw flies or turns, no key is on its way, no plate falls or swings), boxes
// remain, and no screw can be taken: every board screw that may be selected at all (not iced,
// locked, chained or shut in) is covered, or there is none. After Delay of that:
// LevelFailEvent{IceLast} when ice is on the board, else {ShutterLast}.
class LastScrewCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr float Delay = 0.5f;
    // Below these a plate hanging on its screws counts as still.
    static constexpr float kStillSpeed = 0.1f;   // world units per second
    static constexpr float kStillTurnRate = 5.f; // degrees per second

    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, Game::ManagerSystem::LevelStateComponent>
        levels{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent> openBoxes{this};
    Ravi::Ecs::Query<ColorSlotModuleComponent, ModuleMoveComponent> slidingBoxes{this};
    Ravi::Ecs::Query<ScrewComponent> selectableScrews{this};
    Ravi::Ecs::Query<ScrewComponent, UnblockedComponent> uncoveredScrews{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewMoveComponent> flyingScrews{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewUpDownComponent> turningScrews{this};
    Ravi::Ecs::Query<KeyDroppedComponent> flyingKeys{this};
    Ravi::Ecs::Query<IceComponent> ice{this};
    Ravi::Ecs::Query<PanelComponent, Ravi::Ecs::ViewRef<engine::Transform>> panels{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    float timer() const { return timer_; }

private:
    // A plate whose last screw has gone is still falling past the screws below it, and one that
    // hangs on a single screw may still swing over them: the board is not stuck while a plate
    // moves (the last screws under it would read as covered).
    bool APanelMoves();

    float timer_ = 0;
};

} // namespace board
