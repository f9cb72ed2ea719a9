#pragma once
#include "ecs/framework/Entity.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Transform;
class Rigidbody2D;
class HingeJoint2D;
} // namespace engine

// Ropes: two screws tied together leave the board together, and only when both are free; once
// both are screwed into slots the rope breaks. The same rope objects make the straight link
// between the two screws of a colour-swap pair.
namespace board {

class RopeProvider;
class ConnectableProvider;
class RopeLine;

// Each of the two screws of a rope; each names the other.
struct ConnectableComponent {
    engine::Handle<RopeProvider> ropeProvider;               // empty until the rope is made
    engine::Handle<ConnectableProvider> connectableProvider; // the partner screw
    bool connected = false;                                  // the rope is made
};

// The rope object. Its links are children of its own object; the end holders hang under the two
// screw bodies.
struct RopeComponent {
    engine::Handle<engine::Transform> end1Transform; // the body of the screw that made the rope
    engine::Handle<engine::Transform> end2Transform; // the partner's body
    engine::Handle<RopeLine> lineRenderer;
    int renderOrder = 0;
    std::vector<engine::Vec3> positions; // the line's points
    std::vector<engine::Handle<engine::Transform>> pieceTransforms;
    std::vector<engine::Handle<engine::HingeJoint2D>> joints;
    int positionCount = 0;
    ecs::Entity startHolderEntity{};
    ecs::Entity endHolderEntity{};
    int health = 0; // screws of the pair not yet screwed into a slot
};

struct RopeHolderComponent {
    engine::Handle<engine::Rigidbody2D> rigidBody;
    engine::Handle<engine::HingeJoint2D> joint;
};

struct RopePieceComponent {
    engine::Handle<engine::HingeJoint2D> joint;
    engine::Handle<engine::Rigidbody2D> rigidBody;
};

// On the rope screw whose pass made the rope.
struct RopeSpawnedComponent {};
// A rope whose links and line points exist.
struct RopeBuiltComponent {};

// The tapped rope screw whose partner was free.
struct ConnectablePulledComponent {};
// The partner that the tapped screw drags along.
struct ConnectablePullingComponent {};

} // namespace board
