#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"

// Shutters over screws: after every move each uncovered shutter flips open or shut; the tap
// skips a screw whose shutter is closed, and a screw that leaves through an open shutter takes
// the shutter with it.
namespace board {

class ShutterSprite;
class ShutterAnimator;

// A screw under a shutter; initOpen: the shutter starts open.
struct ShutterComponent {
    bool initOpen = false;
};

// The screw's shutter is closed.
struct ShutterBlockedComponent {};

// The visible shutter (not a child of the screw).
struct ShutterBodyComponent {
    int renderOrder = 0;
    ecs::Entity targetEntity{};
    engine::Handle<ShutterSprite> body;
    engine::Handle<ShutterAnimator> animator;
};

// A shutter screw whose body exists.
struct ShutterBodySpawnedComponent {};
// Request on a shutter screw: flip.
struct SwitchShutterComponent {};

enum class ShutterState { Open = 0, Close = 1, Remove = 2 };

struct ShutterUpdateEvent : Ravi::Ecs::IEvent {
    ecs::Entity shutterEntity{};
    ShutterState newState = ShutterState::Open;
};

} // namespace board
