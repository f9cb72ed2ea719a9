#pragma once
#include "common/input/InputBlockTags.h"
#include "common/input/InputData.h"
#include "ecs/ravi/Injection.h"
#include "ecs/ravi/Query.h"
#include "engine/Math.h"

namespace Game::ManagerSystem {

// Rewrites InputData from the engine's pointer at the start of each frame. While any board tag
// blocks input, no flag is set and the delta and last position keep their values.
class InputSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<InputData> _inputData{this};
    Ravi::Ecs::Query<common::InputBlockComponent> _inputBlockQuery{this};
    Ravi::Ecs::Query<common::BombExplodedComponent> _bombExplodeQuery{this};
    Ravi::Ecs::Query<common::TimerWarningShowingComponent> _timerMenuShowingQuery{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;

    // Sets the three button flags false.
    void ClearData();
    // Records this frame's press, hold and release of the pointer.
    void MouseDataSet();

    // Screen pixels: the pointer position at the last down or held frame.
    engine::Vec3 lastMousePosition() const { return _lastMousePosition; }

private:
    engine::Vec3 _lastMousePosition;
};

} // namespace Game::ManagerSystem
