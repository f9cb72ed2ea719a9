#pragma once
#include "ecs/ravi/Injection.h"
#include "engine/Math.h"

namespace Game::ManagerSystem {

// The frame's pointer state, shared by every system of a scene. InputSystem rewrites the flags
// at the start of each frame; the projections and IsOnUI read the live pointer position.
class InputData final : public Ravi::Ecs::Injectable {
public:
    bool isActive = false;
    engine::Vec3 mouseDelta;      // screen pixels moved since the previous held frame
    bool mouseButtonDown = false; // went down this frame
    bool mouseButton = false;     // held this frame, including the frame it went down
    bool mouseButtonUp = false;   // released this frame

    // The pointer is over an element on the UI layer; readers use it to keep UI touches off the board.
    bool IsOnUI() const;

    // Where the main camera's ray through the pointer meets the plane axis = value. The game's
    // camera looks straight along z, so its rays are parallel to every x and y plane: those two
    // give no finite point, the z plane is the one to use.
    engine::Vec3 GetWorldPositionX(float x) const;
    engine::Vec3 GetWorldPositionY(float y) const;
    engine::Vec3 GetWorldPositionZ(float z) const;

    // The pointer's movement this frame on the plane: the projection of the position minus that
    // of (position - mouseDelta).
    engine::Vec3 GetWorldPositionDeltaX(float x) const;
    engine::Vec3 GetWorldPositionDeltaY(float y) const;
    engine::Vec3 GetWorldPositionDeltaZ(float z) const;
};

} // namespace Game::ManagerSystem
