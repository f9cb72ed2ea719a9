#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

// The small frame systems' vocabulary, shared by every feature that clicks, re-parents, casts a
// shadow or needs the screen's corners.
namespace Game::ManagerSystem {

// Tag on an entity clicked in this frame (a screw, a bonus slot); cleared near the end of the
// mechanics group.
struct ClickedComponent {};

// Request: move the entity's transform under newParent (none: the scene root).
struct SetParentComponent {
    engine::Handle<engine::Transform> newParent;
};

// The entity is a drop shadow that follows parent.
struct ShadowObject {
    engine::Handle<engine::Transform> parent;
};

// World points under the screen's lower-left and upper-right corners; one entity per game scene.
struct ScreenLimitComponent {
    engine::Vec3 minCorner;
    engine::Vec3 maxCorner;
};

} // namespace Game::ManagerSystem
