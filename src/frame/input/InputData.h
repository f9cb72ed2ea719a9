#pragma once
#include "ecs/ravi/Injection.h"
#include "engine/Input.h"
#include "engine/UiEvents.h"
#include "engine/Vec3.h"

namespace Game::ManagerSystem {

// The frame's pointer state, one record per scene, rewritten by the input system at the start
// of each frame; systems that run before it see the previous frame's values.
class InputData : public Ravi::Ecs::Injectable {
public:
    bool isActive = false;
    engine::Vec3 mouseDelta;
    bool mouseButtonDown = false; // went down this frame
    bool mouseButton = false;     // held this frame
    bool mouseButtonUp = false;   // released this frame

    // The pointer is over an interface element, so a touch there is not meant for the board.
    bool IsOnUI() const { return engine::EventSystem::IsPointerOverUI(engine::Input::pointer().position); }
};

} // namespace Game::ManagerSystem
