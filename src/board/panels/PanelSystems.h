#pragma once
#include "board/pieces/PieceComponents.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"

namespace board {

// Removes, at the end of the frame, every panel that has fallen below the world's floor line.
// How panels hang, swing and fall is the physics' business; nothing else on the board counts them.
class PanelDestroySystem final : public Ravi::Ecs::UpdateSystem {
public:
    static constexpr float kFloorY = -30;

    Ravi::Ecs::Query<PanelComponent, Ravi::Ecs::ViewRef<engine::Transform>> panels{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
