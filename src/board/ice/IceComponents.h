#pragma once
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"

// Ice on a screw: the tap skips an iced screw until the ice has melted. Every move that leaves
// the iced screw uncovered melts it a step; at the third the ice breaks.
namespace board {

class IcePiece;
class IceBodyAnimator;

// An iced screw; count is the melt steps taken so far.
struct IceComponent {
    int count = 0;
};

// The block of ice over an iced screw (not a child of the screw).
struct IceBodyComponent {
    ecs::Entity targetScrewEntity{};
    int renderOrder = 0;
    int count = 0; // melt updates this block has shown
    engine::Handle<IceBodyAnimator> animator;
    engine::Handle<IcePiece> piece1;
    engine::Handle<IcePiece> piece2;
    engine::Handle<IcePiece> piece3;
};

// An iced screw whose block exists.
struct IceBodySpawnedComponent {};
// A block that has been seen once.
struct IceBodyInitComponent {};
// Requests on an iced screw: melt one step; free the screw.
struct MeltComponent {};
struct UnfrezeComponent {};
// Request on a block: remove it.
struct IceBodyPopComponent {};

// An iced screw melted a step, or (instantUnfreeze) lost its ice at once.
struct IceBodyUpdateEvent : Ravi::Ecs::IEvent {
    ecs::Entity iceEntity{};
    bool instantUnfreeze = false;
};

} // namespace board
