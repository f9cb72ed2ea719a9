#pragma once
#include "board/look/LookComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/shutter/ShutterComponents.h"
#include "board/slots/SlotComponents.h"
#include "board/tap/TapComponents.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"
#include <cstddef>

// The shutter systems, in their places: the body and its order at the build stage, the cover
// request and its answer around the cover test, the removal and the flip after the screw
// motion, and the display in the interface group.
namespace board {

using ShutterTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// The body's sorting order; once per body.
class ShutterBodyRenderOrderSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ShutterBodyComponent> bodies{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Puts a shutter over every shutter screw, shut unless it starts open.
class ShutterBodySpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ShutterComponent, LayerTargetComponent, ShutterTransform> shutters{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::size_t spawned_ = 0, reserved_ = 0;
};

// After a move, asks whether each shutter screw is covered.
class ShutterBlockCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SelectedMovedComponent> moves{this};
    Ravi::Ecs::Query<ScrewComponent, ShutterComponent> shutters{this};

    void OnUpdate(float deltaTime) override;
};

// In a frame after a move, a shutter screw found uncovered flips, whoever asked, with its sound.
// Answers of other frames are left alone: the stuck-board check asks every frame.
class ShutterBlockResultSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SelectedMovedComponent> moves{this};
    Ravi::Ecs::Query<ScrewComponent, ShutterComponent, UnblockedComponent> uncovered{this};

    void OnUpdate(float deltaTime) override;
};

// A screw that leaves through its open shutter takes the shutter with it.
class ShutterRemoveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ShutterComponent, SelectedComponent, GoToSlotComponent> leaving{this};

    void OnUpdate(float deltaTime) override;
};

// Flips every shutter asked to, exactly once.
class ShutterSwitchSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ShutterComponent, SwitchShutterComponent> switching{this};

    void OnUpdate(float deltaTime) override;
};

// Shows last frame's shutter changes on the bodies.
class ShutterUiSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ShutterBodyComponent> bodies{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
