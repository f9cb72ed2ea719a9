#pragma once
#include "board/holding/HoldingSlotComponents.h"
#include "ecs/framework/Entity.h"
#include "ecs/ravi/tween/Tween.h"
#include "engine/Object.h"

namespace engine {
class Transform;
class Renderer;
} // namespace engine

// Keys and locks: a locked screw cannot be tapped until its key, carried by another screw,
// has flown over to it; the key leaves its screw when that screw is unscrewed.
namespace board {

class ScrewKeyProvider;
class ScrewLockProvider;
class KeySprite;
class LockImageAnimator;

// A screw carrying a key; the level names the lock, the spawn the key object.
struct ScrewKeyComponent {
    engine::Handle<ScrewLockProvider> targetLockProvider;
    ecs::Entity keyEntity{};
};

// A locked screw waiting for its key; the spawn sets its picture.
struct ScrewLockComponent {
    engine::Handle<ScrewKeyProvider> expectedKeyProvider; // not read by the board
    ecs::Entity lockImageEntity{};
};

// The key object.
struct KeyComponent {
    engine::Handle<engine::Transform> targetLockTransform;
    ecs::Entity targetLockEntity{};
    engine::Handle<KeySprite> bodyRenderer;
};

// The lock picture on a locked screw.
struct LockImageComponent {
    engine::Handle<engine::Renderer> lockBodyRenderer;
    engine::Handle<LockImageAnimator> animator;
};

// The key's flight, made with the key so that its drop in the middle of play allocates
// nothing; its points are filled in when the flight starts.
struct KeyFlightComponent {
    Ravi::Ecs::Tween::TweenList tweens;
};

struct KeySpawnedComponent {};
struct LockImageSpawnedComponent {};
// The key has left its screw.
struct KeyDroppedComponent {};
// The key's flight has started.
struct KeyMovingComponent {};
// The key's flight has ended (the flight tween's end action adds it).
struct KeyReachedComponent {};
// A locked screw is opened by UnlockComponent (HoldingSlotComponents.h), the same request that
// frees a holding slot.

} // namespace board
