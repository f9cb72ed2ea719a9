#pragma once
#include "board/bomb/BombComponents.h"
#include "board/boxes/BoxComponents.h"
#include "board/holding/HoldingSlotComponents.h"
#include "board/level/LevelComponents.h"
#include "board/look/BoardLook.h"
#include "board/look/LookComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"
#include <cstddef>

// The bomb systems, in their places: the body and its order at the build stage, the cover
// requests and their answer around the cover test, the countdown, disarm and explosion after
// the screw motion, and the body's display in the interface group.
namespace board {

using BombTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// The body's sorting orders and its cap in the screw's colour; once per body, again after a
// rebuild.
class BombBodyRenderOrderSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<ColorSetting> colorSetting{this};
    Ravi::Ecs::Query<BombBodyComponent> bodies{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Puts a bomb body on every bomb screw and shows its count.
class BombBodySpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, BombComponent, LayerTargetComponent, BombTransform> bombs{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::size_t spawned_ = 0, reserved_ = 0;
};

// After a move, asks whether each bomb screw is covered.
class BombBlockCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SelectedMovedComponent> moves{this};
    Ravi::Ecs::Query<ScrewComponent, BombComponent> bombs{this};

    void OnUpdate(float deltaTime) override;
};

// Shows the countdown of a bomb first found uncovered, and after a move that leaves the player
// a way on asks every uncovered bomb to count down.
class BombBlockResultSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SelectedMovedComponent> moves{this};
    Ravi::Ecs::Query<ScrewComponent, BombComponent, UnblockedComponent> uncovered{this};
    Ravi::Ecs::Query<ScrewComponent, BombComponent, UnblockedComponent> inactive{this};
    Ravi::Ecs::Query<GenericSlotComponent> freeHoldingSlots{this};
    Ravi::Ecs::Query<ActiveSlotModuleComponent> actives{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent> levels{this};
    Ravi::Ecs::Query<ScrewComponent, ColorTargetComponent, PlacedOnGemericSlotComponent> waiting{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    // Whether a move now counts down the bombs.
    bool MoveTicks();
};

// Asks, every frame, whether each bomb is covered (answered next frame), and shows or hides
// the countdown as the answers change.
class BombActivateDeactivateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, BombComponent> bombs{this};
    Ravi::Ecs::Query<ScrewComponent, BombComponent, UnblockedComponent> uncovered{this};
    Ravi::Ecs::Query<ScrewComponent, BombComponent, BombActivatedComponent, BlockedComponent> covered{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Counts a bomb down once per request; at zero it is asked to explode. A selected bomb keeps
// its request: the tap that takes it disarms it.
class BombTickSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, BombComponent, BombTickComponent> ticking{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// A bomb screw that leaves is a plain screw: its bomb is disarmed.
class BombDisarmSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, BombComponent, SelectedComponent, GoToSlotComponent> leaving{this};

    void OnUpdate(float deltaTime) override;
};

// Explodes a bomb at zero: the burst, the sound, input stops, and Setting.bombFailDelay later
// the level fails. A level has one fail at most: bombs going off on one move share one
// explosion mark and one delayed fail, and a delayed fail is dropped when the level has
// ended or been continued meanwhile.
class BombExplodeSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ScrewComponent, BombComponent, BombExplodeComponent, BombTransform> exploding{this};
    Ravi::Ecs::Query<DelayedFailComponent> delayed{this};
    Ravi::Ecs::Query<Game::ManagerSystem::LevelDataComponent, Game::ManagerSystem::LevelStateComponent>
        levels{this};

    void OnUpdate(float deltaTime) override;

private:
    // The level can still take a fail: it is playing and no result has gone out.
    bool LevelOpen();
};

// Shows last frame's bomb changes on the bodies and the screws' animators.
class BombBodyUiSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<BombBodyComponent> bodies{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
