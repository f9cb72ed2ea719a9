#pragma once
#include "board/boxes/BoxComponents.h"
#include "board/colorswap/ColorSwapComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/level/LevelComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/newfeature/NewFeatureComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/powerups/PowerUpComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/timer/TimerComponents.h"
#include "common/input/InputBlockTags.h"
#include "common/launch/LaunchOptions.h"
#include "common/removal/Removal.h"
#include "ecs/framework/Entity.h"
#include "ecs/framework/World.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"

#include <functional>
#include <optional>
#include <vector>

// What the autoplay bot reads of the board to choose its next tap. Everything here only looks:
// no component is added, set or removed.
namespace debug {

// Whether something on a higher object layer lies over the screw, so the game would refuse it.
using CoverTest = std::function<bool(ecs::World&, ecs::Entity screw)>;

// The game's own cover rule through the 2D physics: any collider on a higher object layer than
// the screw's object overlapping the circle of the given radius around the screw.
bool PhysicsCovered(ecs::World& world, ecs::Entity screw, float radius);

// Whether a blocker keeps the screw from being tapped at all (iced, locked, chained, behind a
// closed shutter): the game would take the tap and move nothing.
bool HeldInPlace(ecs::World& world, ecs::Entity screw);

struct Choice {
    ecs::Entity screw;
    engine::Vec3 position; // world position, where the tap goes
};

// The bot's reading of one world's board. Its queries are built once, when it is made: a query
// made afresh allocates its filter, and the bot reads the board after every frame.
class BoardReader {
public:
    explicit BoardReader(ecs::World& world);
    BoardReader(const BoardReader&) = delete;
    BoardReader& operator=(const BoardReader&) = delete;

    ecs::World& world() const { return world_; }
    // ChooseScrew, BoardSettled and BoardReady below, on this reader's world.
    std::optional<Choice> ChooseScrew(common::AutoplayStrategy strategy, const CoverTest& covered,
                                      const std::vector<ecs::Entity>& skip = {});
    bool Settled();
    bool Ready();
    // Something blocks the player's taps (a result on its way, a popup, a timed level's intro, a
    // bomb gone off).
    bool InputBlocked();
    // The timed level's intro waits for a press to close.
    bool TimerIntroToClose();
    // The power-up buy or gift panel on screen and not closing; null when there is none.
    const board::PowerUpPurchasePanelComponent* OpenPowerUpPanel();
    // A popup is on screen or waits in the queue.
    bool PopupPending();
    // A new feature's introduction popup is on screen and not closing; its button in ok.
    bool FeaturePopupOpen(const engine::Button*& ok);
    // The level's entity, null before the level scene made it.
    ecs::Entity Level();

private:
    struct Kind {
        board::ColorType color;
        board::ScrewShape shape;
    };
    template <class T> using Of = Ravi::Ecs::Query<T>;

    ecs::World& world_;
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> level_;
    Ravi::Ecs::Query<board::PowerUpPurchasePanelComponent> powerUpPanels_;
    Ravi::Ecs::Query<Ravi::Ecs::PopupComponent> popups_;
    Ravi::Ecs::Query<Ravi::Ecs::PopupPrefabHolderComponent> popupRequests_;
    Ravi::Ecs::Query<board::NewFeaturePopUpComponent, Ravi::Ecs::ObjectLink> featurePopups_;
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, board::LevelDataInjectedComponent> injected_;
    Ravi::Ecs::Query<board::ActiveSlotModuleComponent> activeOrder_;
    Ravi::Ecs::Query<board::ColorSlotModuleComponent, board::ActiveComponent> activeBoxes_;
    Ravi::Ecs::Query<board::ColorSlotComponent, board::SlotReadyComponent> freeSlots_;
    Ravi::Ecs::Query<board::ScrewComponent, board::ColorTargetComponent, board::ShapeComponent,
                     Ravi::Ecs::ViewRef<engine::Transform>>
        boardScrews_;
    Of<common::InputBlockComponent> inputBlocks_;
    Of<board::ScrewMoveComponent> moving_;
    Of<board::ScrewUpDownComponent> turning_;
    Of<board::ScrewCurvedMoveComponent> curving_;
    Of<board::NewSlotFoundComponent> reserving_;
    Of<board::GoToSlotComponent> going_;
    Of<board::ModuleMoveComponent> boxesMoving_;
    Of<board::ModuleMoveFixedDurationComponent> boxesSliding_;
    Of<board::KeyDroppedComponent> keysFlying_;
    Of<common::TimerWarningShowingComponent> timerIntroBlocks_;
    Of<board::TimerLevelMenuComponent> openTimerIntros_;
    Of<board::SwitchColorsComponent> linksSwitching_; // a colour swap is due while its link switches
    Of<board::SwitchColorsTriggerComponent> linksToSwitch_;
    Of<common::BombExplodedComponent> explosions_;
    std::vector<Kind> freeSlotKinds_; // reused at every choice
};

// The screw to tap next among the uncovered board screws not in skip that no blocker holds in
// place: Best takes one that fits a
// free slot of an active box (colour and head shape), else one the next box takes, else the
// one whose kind a later box needs soonest (Plan chooses as Best); Worst reverses the first two
// preferences. Ties go to the higher object layer (it may uncover others), then to the first in
// board order. Nothing when no screw may be tapped.
std::optional<Choice> ChooseScrew(ecs::World& world, common::AutoplayStrategy strategy,
                                  const CoverTest& covered, const std::vector<ecs::Entity>& skip = {});

// The screw as the next tap when it is still on the board, not moving and uncovered; nothing
// otherwise.
std::optional<Choice> TapTarget(ecs::World& world, ecs::Entity screw, const CoverTest& covered);

// No screw turns, flies or holds a reservation, no box slides, no key is on its way to its
// lock and no colour swap is due: the board waits for a tap.
bool BoardSettled(ecs::World& world);

// The level is on the board and some box takes screws.
bool BoardReady(ecs::World& world);

} // namespace debug
