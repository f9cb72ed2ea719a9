#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "engine/Object.h"

// A screw's move from its hole to its slot: unscrewing, the flight, screwing in, and the move
// mark that the blockers react to in the next frame.
namespace board {

// The shaft's length scale when the screw is fully in; it grows to 1 as the screw comes out.
inline constexpr float kShaftScrewedInScale = 0.15f;

struct ScrewUpDownComponent {
    float time = 0;
    int screwDirection = 1; // +1 out, -1 in
};

struct ScrewedComponent {};

struct UnscrewedComponent {};

struct ScrewMoveComponent {
    engine::Vec3 targetPosition;
    engine::Vec3 initPosition;
    float time = 0;
};

struct ScrewCurvedMoveComponent {
    engine::Vec3 targetPosition;
    engine::Vec3 initPosition;
    engine::AnimationCurve curve;
    float time = 0;
};

struct MovedTopLayer {};

struct ScrewColliderEnabledComponent {};

struct ScrewSetComponent {};

struct SelectedMovedComponent {};

} // namespace board
