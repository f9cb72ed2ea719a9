#pragma once
#include "common/input/InputBlockTags.h"
#include "ecs/framework/Entity.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Renderer;
class TextRenderer;
} // namespace engine

// Bombs on screws: while nothing covers it, a bomb counts down at every move that leaves the
// player a way on; tapping its screw disarms it; at zero it explodes, input stops, and the level
// fails a moment later. A move counts when a holding slot is free, or when a screw waiting in
// one fits the active box or the next one.
namespace board {

// A bomb screw; count: moves left.
struct BombComponent {
    int count = 0;
};

// The bomb's visible body, a child of the screw's body. count is not read by the board.
struct BombBodyComponent {
    engine::Handle<engine::GameObject> parent; // the countdown display
    int renderOrder = 0;
    int count = 0;
    ecs::Entity targetBombEntity{};
    engine::Handle<engine::Renderer> capRenderer;
    engine::Handle<engine::Renderer> wickRenderer;
    engine::Handle<engine::Renderer> outlineRenderer;
    engine::Handle<engine::Renderer> wickOutlineRenderer;
    engine::Handle<engine::TextRenderer> countText;
};

// A bomb screw whose body exists.
struct BombBodySpawnedComponent {};
// A bomb found uncovered: its countdown shows.
struct BombActivatedComponent {};
// Requests on a bomb screw: count down once; explode.
struct BombTickComponent {};
struct BombExplodeComponent {};
// One per explosion: seconds since it; the level fails when it reaches Setting.bombFailDelay.
struct DelayedFailComponent {
    float time = 0;
};
// While one exists input is ignored; it lives in the input's vocabulary.
using common::BombExplodedComponent;

enum class BombUpdateType { Tick = 0, Explode = 1, Disarm = 2, Activate = 3, Deactivate = 4, Rebuild = 5 };

struct BombUpdateEvent : Ravi::Ecs::IEvent {
    ecs::Entity bombEntity{};
    BombUpdateType type = BombUpdateType::Tick;
    int newCount = 0;
};

} // namespace board
