#pragma once
#include "board/chain/ChainComponents.h"
#include "board/colorswap/ColorSwapComponents.h"
#include "board/ice/IceComponents.h"
#include "board/keylock/KeyLockComponents.h"
#include "board/look/LookComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/rope/RopeComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"

// The rope systems, in their places in the mechanics group: the build stage (render order,
// spawn, build), the tap (pull, cover request, result) and the reactions after the screw motion
// (drawing, clearing, breaking, the refused hop).
namespace board {

using RopeTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// A rope's line sorts one above the rope's order; once per rope.
class RopeRenderOrderSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<RopeComponent> ropes{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Makes one rope per pair of rope screws, by whichever of the two is visited first, and the
// straight link of every colour-swap pair.
class RopeSpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ConnectableComponent, LayerTargetComponent, RopeTransform> ropeScrews{
        this};
    Ravi::Ecs::Query<ScrewComponent, ColorSwapActorComponent, LayerTargetComponent, ColorTargetComponent,
                     RopeTransform>
        swapScrews{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void SpawnRope(ecs::Entity screw, ConnectableComponent& own, const LayerTargetComponent& layer,
                   engine::Transform& at);
    void SpawnSwapRope(ecs::Entity screw, ColorSwapActorComponent& own, const LayerTargetComponent& layer,
                       const ColorTargetComponent& color, engine::Transform& at);
};

// Hangs an ordinary rope's links between two end holders under the screw bodies; a swap rope
// gets its two points.
class RopeBuildSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<RopeComponent, RopeTransform> ropes{this};
    Ravi::Ecs::Query<RopeComponent, ColorSwapRopeComponent> swapRopes{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    void Build(RopeComponent& rope, engine::Transform& at);
};

// Selects again, every frame, a dragged partner that has not left yet.
class ConnectablePullSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ConnectablePullingComponent> pulling{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Asks whether the partner of a rope screw that found a slot is covered.
class ConnectableBlockCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, NewSlotFoundComponent, ConnectableComponent> reserved{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Lets a rope screw leave and drags its partner along when the partner is free; otherwise gives
// the slot back. A covered partner makes the tapped screw hop; a partner that may not move at
// all (iced, locked, chained, behind a closed shutter) is refused as a covered tap is, with the
// fail sound and a heavy haptic.
class ConnectableBlockResultSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, NewSlotFoundComponent, ConnectableComponent> reserved{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    bool missingLogged_ = false;
};

// Hands the rope's piece positions to its line, every frame.
class RopeBodyUpdateSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<RopeComponent, RopeBuiltComponent> ropes{this};

    void OnUpdate(float deltaTime) override;
};

// A rope screw screwed into a slot lowers its rope's health and is a rope screw no more.
class ConnectableClearSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ConnectableComponent, ScrewedComponent, PlacedOnColorSlotComponent>
        inColorSlot{this};
    Ravi::Ecs::Query<ScrewComponent, ConnectableComponent, ScrewedComponent, PlacedOnGemericSlotComponent>
        inHoldingSlot{this};

    void OnUpdate(float deltaTime) override;
};

// Breaks every ordinary rope whose two screws are in: a puff at each end, the holders go at
// once, the sound, and the rope itself two seconds later.
class RopeBreakSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<RopeComponent> ropes{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// The hop of a tapped rope screw whose partner is covered.
class RopeBlockedAnimationSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ScrewComponent, SelectedComponent, ConnectableComponent, BlockedComponent> refused{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace board
