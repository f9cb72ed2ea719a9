#pragma once
#include "board/ice/IceComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "board/tap/TapComponents.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"
#include <cstddef>

// The ice systems, in their places: the block at the build stage, the cover request and its
// answer around the cover test, the melting after the screw motion, and the block's display in
// the interface group.
namespace board {

using IceTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// Puts a block of ice over every iced screw.
class IceBodySpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, IceComponent, LayerTargetComponent, IceTransform> iced{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

private:
    std::size_t spawned_ = 0, reserved_ = 0;
};

// Marks every block seen once; nothing else happens there.
class IceBodyInitSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<IceBodyComponent> blocks{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// After a move, asks whether each iced screw is covered.
class IceBlockCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SelectedMovedComponent> moves{this};
    Ravi::Ecs::Query<ScrewComponent, IceComponent> iced{this};

    void OnUpdate(float deltaTime) override;
};

// In a frame after a move, an iced screw found uncovered melts a step, whoever asked. Answers of
// other frames are left alone: the stuck-board check and the bombs ask every frame.
class ForzenBlockResultSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<SelectedMovedComponent> moves{this};
    Ravi::Ecs::Query<ScrewComponent, IceComponent, UnblockedComponent> uncovered{this};

    void OnUpdate(float deltaTime) override;
};

// One melt step; past the second the screw is freed.
class MeltSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, IceComponent, MeltComponent> melting{this};

    void OnUpdate(float deltaTime) override;
};

// Frees a screw of its ice: it may be tapped from the next tap on.
class UnfrezeSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, IceComponent, UnfrezeComponent> freeing{this};

    void OnUpdate(float deltaTime) override;
};

// Removes every block asked to go.
class IceBodyPopSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<IceBodyComponent, IceBodyPopComponent> popping{this};

    void OnUpdate(float deltaTime) override;
};

// Shows last frame's melts on the blocks: a crack and its sound, and the break with its sound
// at the block's third melt or when the ice was stripped.
class IceBodyUiSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<IceBodyComponent> blocks{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

} // namespace board
