#pragma once
#include "board/keylock/KeyLockComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/pieces/PieceComponents.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/ViewRef.h"
#include "engine/Transform.h"

// The key and lock systems, in their places in the mechanics group: the pictures at the start
// of the build stage, then the key's drop, flight and the opening after the screw motion.
namespace board {

using KeyLockTransform = Ravi::Ecs::ViewRef<engine::Transform>;

// Puts the lock picture on every locked screw.
class LockImageSpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ScrewLockComponent, LayerTargetComponent, KeyLockTransform> locked{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Puts the key on every key screw, with its flight ready.
class KeySpawnSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<ScrewComponent, ScrewKeyComponent, LayerTargetComponent, KeyLockTransform> keyScrews{
        this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// A key screw fully unscrewed lets its key go where it is; the screw flies on as a plain screw.
class KeyDropSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ScrewKeyComponent, KeySpawnedComponent, UnscrewedComponent> unscrewed{
        this};

    void OnUpdate(float deltaTime) override;
};

// Flies a dropped key along a curve bent down under the way to its lock, its bit facing the
// lock, and asks the lock to open once it is there.
class KeyMoveSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Inject<Setting> setting{this};
    Ravi::Ecs::Query<KeyComponent, KeyDroppedComponent, KeyLockTransform> dropped{this};
    Ravi::Ecs::Query<KeyComponent, KeyReachedComponent> reached{this};
    Ravi::Ecs::Query<KeyComponent, KeyMovingComponent, KeyLockTransform> moving{this};

    void OnAwake() override;
    void OnUpdate(float deltaTime) override;
};

// Opens a lock its key has reached: the picture plays its opening and goes, the sound plays,
// and the screw may be tapped from then on.
class UnlockCheckSystem final : public Ravi::Ecs::UpdateSystem {
public:
    Ravi::Ecs::Query<ScrewComponent, ScrewLockComponent, UnlockComponent> unlocking{this};

    void OnUpdate(float deltaTime) override;
};

} // namespace board
