/*
 * Takes a key from its screw to its lock through marker components, each stage querying for what
 * an earlier one added. The spawn systems build the objects and store their entities on the
 * screws. An unscrewed key screw releases its key with the target lock filled in; the flight's end
 * marker then becomes an UnlockComponent on the locked screw, and the last system takes the lock
 * off. The spawn and flight-start queries shut out their own markers, so that work is not repeated
 * each frame.
 */
#include "board/keylock/KeyLockSystems.h"

#include "board/keylock/KeyLockLook.h"
#include "board/keylock/KeyLockProviders.h"
#include "board/look/SortingLayers.h"
#include "common/audio/AudioRequests.h"
#include "common/removal/Removal.h"
#include "common/scene/LayerData.h"
#include "common/scene/SceneComponents.h"
#include "ecs/ravi/tween/TweenExtension.h"
#include "ecs/ravi/tween/TweenLib.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cmath>

namespace board {

namespace {

using Game::ManagerSystem::DestroyComponent;
using Game::ManagerSystem::SetParentComponent;
using Ravi::Ecs::Tween::TweenLib::BezierTween;

constexpr int kLockOrderOffset = 108; // over the screw's head
constexpr int kKeyOrderOffset = 101;  // with the screw's head
constexpr float kCurveDepth = 5;      // how far below the way the flight's curve is pulled
constexpr float kTurnRate = 10;       // of the key towards facing the lock, per second
// Has to outlast the opening, which takes 0.3 + 0.6 = 0.9 seconds, or the picture would vanish
// before it has faded.
constexpr float kPictureGoes = 1;     // seconds after the lock opens

const engine::AnimationCurve& Straight() {
    static const engine::AnimationCurve curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    return curve;
}

// The flight of one key: its points come at the drop; at its end the key is marked as there.
Ravi::Ecs::Tween::TweenList MakeFlight(const Setting* setting) {
    const engine::AnimationCurve& curve = setting ? setting->keyMoveCurve : Straight();
    const float duration = setting ? setting->keyReachDuration : 0.6f;
    return Ravi::Ecs::Tween::MakeTweenList(
        Ravi::Ecs::Tween::TweenExtension::OnEndAddComponent<KeyReachedComponent>(
            BezierTween(curve, duration, engine::Vec3{}, engine::Vec3{}, engine::Vec3{})));
}

} // namespace

// ---- spawn ----

void LockImageSpawnSystem::OnAwake() {
    locked.Without<LockImageSpawnedComponent>();
}

void LockImageSpawnSystem::OnUpdate(float) {
    auto& spawned = world()->GetPool<LockImageSpawnedComponent>();
    locked.ForEach([&](ecs::Entity e, ScrewComponent&, ScrewLockComponent& lock, LayerTargetComponent& layer,
                       KeyLockTransform& view) {
        // Marked before the checks, so a screw whose picture cannot be built is not tried again
        // every frame.
        spawned.Add(e);
        if (!view) return;
        engine::GameObject* picture = BuildLockImage(*view.Get());
        if (!picture) return;
        const LockImageComponent& value = picture->GetComponent<LockImageProvider>()->value;
        if (engine::Renderer* r = value.lockBodyRenderer.Get())
            r->sortingOrder = common::LayerData::GetOrder(layer.layer) + kLockOrderOffset;
        picture->SetActive(true);
        lock.lockImageEntity = Ravi::Ecs::EntityProvider::EntityOf(*picture);
    });
}

void KeySpawnSystem::OnAwake() {
    keyScrews.Without<KeySpawnedComponent>();
}

void KeySpawnSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& spawned = w.GetPool<KeySpawnedComponent>();
    keyScrews.ForEach([&](ecs::Entity e, ScrewComponent&, ScrewKeyComponent& key, LayerTargetComponent& layer,
                          KeyLockTransform& view) {
        // KeyDropSystem's query needs this marker too, so it is added even when no key gets built.
        spawned.Add(e);
        if (!view) return;
        engine::GameObject* object = BuildKey(*view.Get());
        if (!object) return;
        const KeyComponent& value = object->GetComponent<KeyProvider>()->value;
        if (KeySprite* sprite = value.bodyRenderer.Get())
            sprite->sortingOrder = common::LayerData::GetOrder(layer.layer) + kKeyOrderOffset;
        object->SetActive(true);
        key.keyEntity = Ravi::Ecs::EntityProvider::EntityOf(*object);
        // The flight waits on the key's own entity, with zero points, until KeyMoveSystem takes
        // it.
        if (w.IsAlive(key.keyEntity))
            w.GetPool<KeyFlightComponent>().Set(key.keyEntity, {MakeFlight(setting.get())});
    });
}

// ---- the key's way ----

void KeyDropSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& keys = w.GetPool<KeyComponent>();
    unscrewed.ForEach([&](ecs::Entity e, ScrewComponent&, ScrewKeyComponent& screwKey, auto&...) {
        // The key and the lock are read out first, because screwKey refers to the component
        // removed below.
        const ecs::Entity key = screwKey.keyEntity;
        ScrewLockProvider* lock = screwKey.targetLockProvider.Get();
        w.GetPool<ScrewKeyComponent>().Remove(e);
        w.GetPool<KeySpawnedComponent>().Remove(e);
        if (!w.IsAlive(key) || !keys.Has(key)) return;
        if (!lock || !w.IsAlive(lock->entity())) {
            engine::Log::Error("KeyDropSystem: a key's lock is gone; the key goes with its screw");
            w.GetPool<DestroyComponent>().Set(key, {0});
            return;
        }
        w.GetPool<SetParentComponent>().Set(key, {});
        KeyComponent& value = keys.Get(key);
        value.targetLockEntity = lock->entity();
        value.targetLockTransform = &lock->transform();
        if (KeySprite* sprite = value.bodyRenderer.Get()) {
            sprite->ShowSingle();
            sprite->sortingLayer = SortingLayers::Unscrewed;
        }
        // Added last, because KeyMoveSystem finds the key by this marker and needs the lock's
        // transform by then.
        w.GetPool<KeyDroppedComponent>().Add(key);
    });
}

void KeyMoveSystem::OnAwake() {
    dropped.Without<KeyMovingComponent>();
    if (!setting)
        engine::Log::Warning("KeyMoveSystem: no Setting injected; keys fly straight in the default time");
}

void KeyMoveSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    auto& flights = w.GetPool<KeyFlightComponent>();
    auto& started = w.GetPool<KeyMovingComponent>();
    dropped.ForEach([&](ecs::Entity e, KeyComponent& key, KeyDroppedComponent&, KeyLockTransform& view) {
        engine::Transform* lock = key.targetLockTransform.Get();
        // No moving marker is added on this path, so the start is tried again on the next update.
        if (!view || !lock) return;
        const engine::Vec3 p0 = view->position(), p1 = lock->position();
        // The pull is straight down in world space, whatever the direction of flight: from (0, 0)
        // to (4, 2) the middle is (2, 1) and the control point (2, -4).
        const engine::Vec3 m0 = (p0 + p1) * 0.5f - engine::Vec3{0, kCurveDepth, 0};
        // The prepared list is moved out before its component is removed; a key without one gets a
        // new flight.
        Ravi::Ecs::Tween::TweenList flight =
            flights.Has(e) ? std::move(flights.Get(e).tweens) : MakeFlight(setting.get());
        flights.Remove(e);
        if (auto* tween = flight.empty() ? nullptr : dynamic_cast<BezierTween*>(flight.front().get())) {
            tween->SetStartValue(p0);
            tween->m0 = m0;
            tween->p1 = p1;
        }
        Ravi::Ecs::Tween::TweenExtension::AddOrSetTransformTween(w, e, std::move(flight));
        // Takes the key out of the dropped query, so its flight is not restarted each frame, and
        // brings it into the moving one.
        started.Add(e);
    });

    auto& destroy = w.GetPool<DestroyComponent>();
    auto& unlock = w.GetPool<UnlockComponent>();
    reached.ForEach([&](ecs::Entity e, KeyComponent& key, KeyReachedComponent&) {
        // The locked screw may be gone by the time the key arrives; the key is destroyed either
        // way.
        if (w.IsAlive(key.targetLockEntity)) unlock.Add(key.targetLockEntity);
        destroy.Set(e, {0});
    });

    // The key's up side turns away from the lock, so its bit leads the way in.
    const float t = engine::Clamp01(deltaTime * kTurnRate);
    moving.ForEach([&](ecs::Entity, KeyComponent& key, KeyMovingComponent&, KeyLockTransform& view) {
        engine::Transform* lock = key.targetLockTransform.Get();
        if (!view || !lock) return;
        const float a = view->rotation() * engine::kDegToRad;
        const engine::Vec2 up{-std::sin(a), std::cos(a)};
        // Points from the lock to the key and is not normalised, so a distant lock turns the key
        // faster, while very close to it the key nearly keeps its heading.
        const engine::Vec2 d = (view->position() - lock->position()).xy();
        // For an upright key with the lock 4 units to its right and t = 1/6, up (0, 1) and d (-4,
        // 0) give about (-0.67, 0.83): a rotation of 39 degrees, on the way to 90.
        const engine::Vec2 turned = up + (d - up) * t;
        // A vector this short has no usable direction, as when t is 1 and the key is on the lock.
        if (engine::Length(turned) < 1e-5f) return;
        view->SetRotation(std::atan2(-turned.x, turned.y) / engine::kDegToRad);
    });
}

// ---- the lock ----

void UnlockCheckSystem::OnUpdate(float) {
    ecs::World& w = *world();
    auto& pictures = w.GetPool<LockImageComponent>();
    unlocking.ForEach([&](ecs::Entity e, ScrewComponent&, ScrewLockComponent& lock, UnlockComponent&) {
        // A lock without a live picture is opened all the same, with its sound.
        if (w.IsAlive(lock.lockImageEntity) && pictures.Has(lock.lockImageEntity)) {
            if (LockImageAnimator* animator = pictures.Get(lock.lockImageEntity).animator.Get())
                animator->Play("open");
            w.GetPool<DestroyComponent>().Set(lock.lockImageEntity, {kPictureGoes});
        }
        common::RequestAudio(w, common::AudioType::LockUnlocked);
        // These removals come last, since lock refers to one of the components; they also keep the
        // request from being handled twice.
        w.GetPool<UnlockComponent>().Remove(e);
        w.GetPool<ScrewLockComponent>().Remove(e);
    });
}

} // namespace board
